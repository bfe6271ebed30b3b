# make run   - install what is missing, build, start the show with the demo list
# make test  - install what is missing, build, run every test
# make build - install what is missing and build
# make install - install under PREFIX (default /usr/local; DESTDIR honoured)
# make package - build/zorvik3_<version>_<arch>.deb
# make fuzz  - run every fuzz target for FUZZ_SECONDS (default 60) each
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local

.PHONY: all deps configure build build-window run install package test test-main test-sanitize fuzz bench clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what the window needs: the first start does not wait for the tests
# and benchmarks to build.
build-window: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zorvik3 zorvik3-cli zorvik3-res

run: build-window
	@scripts/run.sh $(BUILD)

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@cmake --build $(BUILD) --target package

test: test-main test-sanitize

test-main: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite without the window, once more under AddressSanitizer and
# UndefinedBehaviorSanitizer: any report or leak fails it.
test-sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORVIK_SANITIZE=ON \
	  -DZORVIK_WITH_QT=OFF -DZORVIK_WITH_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# libFuzzer with ASan and UBSan (clang) on every reader; any finding fails.
fuzz:
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz.sh

bench: build
	@$(BUILD)/bin/zorvik3-bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
