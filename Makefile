# Quick start: `make demo` plays the first-run scenario, `make play` opens the
# game in a window, `make test` builds and runs every test, also under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the threaded and
# ads-chaos tests under ThreadSanitizer.
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
# What the ThreadSanitizer tests need; the rest is not built there.
TSAN_TARGETS = brenko test_ads test_ads_sdk test_settings
FUZZ_BUILD ?= build-fuzz
# The fuzz targets as `make test` builds them: clang, without the sanitizers.
FUZZ_CHECK_BUILD ?= build-fuzz-check
# Seconds each fuzz target runs for under `make fuzz`.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS := script content settings
# Where the targets write their scratch files (the settings target writes a
# database per input): memory when the machine has it.
FUZZ_TMPDIR ?= $(if $(wildcard /dev/shm),/dev/shm,/tmp)
JOBS       ?= $(shell nproc)

.PHONY: all setup build build-asan build-tsan test demo play screenshots bench killtest record-mission seeds fuzz build-fuzz build-fuzz-check $(addprefix fuzz-,$(FUZZ_TARGETS)) clean

all: build

setup:
	@scripts/setup.sh

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The sanitizer builds keep line tables only (-g1): their reports still name
# file and line, and they compile a quarter faster than with full debug
# information.
$(ASAN_BUILD)/build.ninja: | setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRENKO_SANITIZE=ON -DCMAKE_CXX_FLAGS_DEBUG=-g1

$(FUZZ_BUILD)/build.ninja: | setup
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENKO_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++-14

$(FUZZ_CHECK_BUILD)/build.ninja: | setup
	cmake -S . -B $(FUZZ_CHECK_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
	  -DBRENKO_FUZZ=ON -DBRENKO_FUZZ_SANITIZE=OFF \
	  -DCMAKE_CXX_COMPILER=clang++-14

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

$(TSAN_BUILD)/build.ninja: | setup
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENKO_TSAN=ON \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"

build-tsan: setup $(TSAN_BUILD)/build.ninja
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TARGETS)

# The fuzz targets are built with clang too (and replay their corpora
# once), so that they cannot stop compiling unseen; the sanitizers run the
# same corpora in the ASan build's fuzz.replay tests.
test: build build-asan build-tsan build-fuzz-check
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) -L tsan
	$(foreach t,$(FUZZ_TARGETS),TMPDIR=$(FUZZ_TMPDIR) $(FUZZ_CHECK_BUILD)/fuzz/fuzz_$(t) -runs=0 fuzz/corpus/$(t) \
	  > $(FUZZ_CHECK_BUILD)/$(t).replay.log 2>&1 &&) echo "fuzz targets replayed their corpora"

demo: build
	$(BUILD)/brenko demo

# The game in a window; under Xvfb when there is no display.
play: build
	$(BUILD)/brenko play

# Regenerates the pictures in docs/ (no display needed).
screenshots: build
	$(BUILD)/brenko run docs/screenshots.scn

build-fuzz: setup $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

build-fuzz-check: setup $(FUZZ_CHECK_BUILD)/build.ninja
	cmake --build $(FUZZ_CHECK_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))

# Each target runs FUZZ_SECONDS on a working copy of its committed corpus
# (new inputs stay in $(FUZZ_BUILD)/corpus); what it finds goes to
# $(FUZZ_BUILD)/artifacts/NAME/ and its log to $(FUZZ_BUILD)/NAME.log.
# `make -j3 fuzz` runs the three side by side.
fuzz: $(addprefix fuzz-,$(FUZZ_TARGETS))

$(addprefix fuzz-,$(FUZZ_TARGETS)): fuzz-%: build-fuzz
	mkdir -p $(FUZZ_BUILD)/corpus/$* $(FUZZ_BUILD)/artifacts/$*
	TMPDIR=$(FUZZ_TMPDIR) $(FUZZ_BUILD)/fuzz/fuzz_$* $(FUZZ_BUILD)/corpus/$* fuzz/corpus/$* \
	  $(if $(wildcard fuzz/$*.dict),-dict=fuzz/$*.dict) -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/artifacts/$*/ 2>&1 | tee $(FUZZ_BUILD)/$*.log | \
	  grep -E '^(#[0-9]+.*(DONE|INITED)|stat::|==[0-9]+==ERROR|SUMMARY|artifact_prefix)'
	@! grep -q -E '==[0-9]+==ERROR|^SUMMARY|Test unit written' $(FUZZ_BUILD)/$*.log

bench: build
	$(BUILD)/bench/brenko_bench

# Every shipped scenario with each seed from SEEDS_FROM to SEEDS_TO (six to
# ten minutes with 3 jobs); prints the failures of each seed that has any.
SEEDS_FROM ?= 1
SEEDS_TO   ?= 2000
seeds: build
	@passed=0; failed=0; for s in $$(seq $(SEEDS_FROM) $(SEEDS_TO)); do \
	  if $(BUILD)/brenko run --seed $$s -j $(JOBS) tests/scenarios/*.scn > $(BUILD)/seeds.log 2>&1; \
	  then passed=$$((passed + 1)); \
	  else failed=$$((failed + 1)); echo "seed $$s:"; grep '^FAIL' $(BUILD)/seeds.log; fi; \
	done; echo "seeds: $$passed passed, $$failed failed"; test $$failed -eq 0

# 1000 SIGKILLs of the game on a real store; prints the counts.
killtest: build
	$(BUILD)/tools/killtest/brenko_killtest --trials 1000

# The whole of mission 0 played at the real window under Xvfb, recorded and
# replayed headless (about two minutes; the recording is left in
# build/tests/recording/mission0.scn).
record-mission: build
	xvfb-run -a -s "-screen 0 1280x720x24" $(BUILD)/tests/test_record_window \
	  --gtest_filter=RecordInWindow.Mission0PlayedToItsVictoryReplaysHeadless

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(FUZZ_CHECK_BUILD)
