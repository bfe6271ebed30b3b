# make run   - install what is missing, build, start the show with the demo list
# make test  - install what is missing, build, run every test
# make build - install what is missing and build
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean screenshots

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/bin/zorvik3-bench

clean:
	rm -rf $(BUILD)
