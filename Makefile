# The two everyday commands: `make run` (build and play) and `make test` (build and test).
JOBS ?= $(shell nproc)
BUILD_TYPE ?= Release
BUILD_DIR ?= build

.PHONY: all setup configure build run test bench asan clean

all: build

setup:
	@scripts/setup

$(BUILD_DIR)/CMakeCache.txt:
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) >/dev/null

configure: setup $(BUILD_DIR)/CMakeCache.txt

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# A window where there is a display; otherwise one headless game whose summary is printed.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD_DIR)/kickback $(ARGS); \
	else $(BUILD_DIR)/kickback --headless --demo $(ARGS); fi

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

asan: setup
	@cmake --preset asan >/dev/null && cmake --build --preset asan -j $(JOBS) && ctest --preset asan -j $(JOBS)

clean:
	@rm -rf $(BUILD_DIR) build-*
