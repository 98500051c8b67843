# Quick start: `make demo` plays the first-run scenario, `make test` builds and
# runs every test, also under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the threaded and ads-chaos tests under ThreadSanitizer.
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
# What the ThreadSanitizer tests need; the rest is not built there.
TSAN_TARGETS = brenko test_ads test_ads_sdk test_settings
JOBS       ?= $(shell nproc)

.PHONY: all setup build build-asan build-tsan test demo bench killtest clean

all: build

setup:
	@scripts/setup.sh

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/build.ninja: | setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRENKO_SANITIZE=ON

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

$(TSAN_BUILD)/build.ninja: | setup
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRENKO_TSAN=ON

build-tsan: setup $(TSAN_BUILD)/build.ninja
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TARGETS)

test: build build-asan build-tsan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) -L tsan

demo: build
	$(BUILD)/brenko demo

bench: build
	$(BUILD)/bench/brenko_bench

# 1000 SIGKILLs of the game on a real store; prints the counts.
killtest: build
	$(BUILD)/tools/killtest/brenko_killtest --trials 1000

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
