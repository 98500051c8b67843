# Quick start: `make demo` plays the first-run scenario, `make play` opens the
# game in a window, `make test` builds and runs every test, also under
# AddressSanitizer and UndefinedBehaviorSanitizer.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

.PHONY: all setup build build-asan test demo play screenshots bench clean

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

test: build build-asan
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

demo: build
	$(BUILD)/brenko demo

# The game in a window; under Xvfb when there is no display.
play: build
	$(BUILD)/brenko play

# Regenerates the pictures in docs/ (no display needed).
screenshots: build
	$(BUILD)/brenko run docs/screenshots.scn

bench: build
	$(BUILD)/bench/brenko_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
