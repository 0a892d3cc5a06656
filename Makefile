# Every target installs what it needs first (scripts/setup does nothing when
# all is there), so a fresh Debian machine needs only `make run` or `make test`.

BUILD_DIR ?= build
# The benchmarks' build: optimised like BUILD_DIR, without its assertions.
BENCH_DIR ?= build-bench
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
WINDOWS_DIR ?= build-windows
JOBS ?= $(shell nproc)
# How long make fuzz runs the fuzzer, and make test its short smoke.
FUZZ_SECONDS ?= 180
FUZZ_SMOKE_SECONDS ?= 15

.PHONY: setup configure build run demo test package sanitize tidy bench-build bench compare compare-scan compare-many \
        compare-encodings \
        fuzz-build fuzz run-fuzzer setup-windows windows test-windows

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

# The fuzzer's short smoke first, so that CTest's summary closes the output.
test: build fuzz-build
	@echo "Fuzzing the streamed edit for $(FUZZ_SMOKE_SECONDS) seconds ..."
	@$(MAKE) --no-print-directory run-fuzzer FUZZ_SECONDS=$(FUZZ_SMOKE_SECONDS) \
	  >$(FUZZ_DIR)/smoke.log 2>&1 || (tail -n 40 $(FUZZ_DIR)/smoke.log; false)
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(JOBS)
	@grep '^Done' $(FUZZ_DIR)/smoke.log

package: build
	cmake --build $(BUILD_DIR) --target package

sanitize: setup
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINDLEWICK_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) --parallel $(JOBS)
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure --parallel $(JOBS)

# clang-tidy's bugprone and performance checks (.clang-tidy) over every
# source the build compiles.
tidy: build
	run-clang-tidy -p $(BUILD_DIR) -quiet -j $(JOBS) '^$(CURDIR)/(engine|batch|filelist|settings|samples|app|cli|bench)/'

bench-build: setup
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRINDLEWICK_ASSERTIONS=OFF
	cmake --build $(BENCH_DIR) --parallel $(JOBS)

bench: bench-build
	$(BENCH_DIR)/bin/brindlewick-bench
	$(BENCH_DIR)/bin/brindlewick-settings-bench
	$(BENCH_DIR)/bin/brindlewick-window-bench

compare: bench-build
	scripts/setup peers
	bench/compare.sh -b $(BENCH_DIR)/bin

compare-scan: bench-build
	bench/scan_compare.sh -b $(BENCH_DIR)/bin

compare-many: bench-build
	bench/many_files.sh -b $(BENCH_DIR)/bin

compare-encodings: bench-build
	bench/encoding_compare.sh -b $(BENCH_DIR)/bin

# The engine and its differential fuzzer, built by clang with libFuzzer.
fuzz-build: setup
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DBRINDLEWICK_FUZZ=ON
	cmake --build $(FUZZ_DIR) --parallel $(JOBS)

# Fuzzes for FUZZ_SECONDS from our seed corpus in fuzz/corpus; the inputs it
# finds go to $(FUZZ_DIR)/corpus, a failing one to $(FUZZ_DIR)/crash-*.
fuzz: fuzz-build
	@$(MAKE) --no-print-directory run-fuzzer

run-fuzzer:
	mkdir -p $(FUZZ_DIR)/corpus
	$(FUZZ_DIR)/bin/brindlewick-fuzz -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=$(FUZZ_DIR)/ \
	  $(FUZZ_DIR)/corpus fuzz/corpus

# brindlewick-batch.exe and the test programs of the engine, the file list's
# routines, the batch logic and the command line, cross-built for 64-bit
# Windows with MinGW-w64 and linked statically (no window: Debian has no Qt
# for MinGW).
setup-windows:
	scripts/setup windows

windows: setup-windows
	cmake -S . -B $(WINDOWS_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DBRINDLEWICK_COMMAND_LINE_ONLY=ON
	cmake --build $(WINDOWS_DIR) --parallel $(JOBS)

# Runs them under Wine, in a Wine prefix of their own.
test-windows: windows
	scripts/test-windows $(WINDOWS_DIR)
