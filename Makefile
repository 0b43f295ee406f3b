# The two commands of the README: `make run` plays, `make test` tests.
JOBS ?= $(shell nproc)
PRESET ?= release
ARGS ?=

.PHONY: deps build run test bench asan-test tsan-test format clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	build/bin/grimhold $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

asan-test:
	@$(MAKE) test PRESET=asan

tsan-test:
	@$(MAKE) test PRESET=tsan

bench: build
	@for b in build/bin/bench_*; do echo "== $$b"; $$b; done

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
