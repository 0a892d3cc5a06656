# Every target installs what it needs first (scripts/setup does nothing when
# all is there), so a fresh Debian machine needs only `make run` or `make test`.

BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: setup configure build run demo test sanitize bench compare compare-many

setup:
	scripts/setup

configure: setup
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: build
	$(BUILD_DIR)/bin/brindlewick

demo: build
	scripts/demo $(BUILD_DIR)/bin

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(JOBS)

sanitize: setup
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINDLEWICK_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) --parallel $(JOBS)
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure --parallel $(JOBS)

bench: build
	$(BUILD_DIR)/bin/brindlewick-bench
	$(BUILD_DIR)/bin/brindlewick-settings-bench

compare: build
	bench/compare.sh -b $(BUILD_DIR)/bin

compare-many: build
	bench/many_files.sh -b $(BUILD_DIR)/bin
