# The two commands of the README: `make run` plays, `make test` tests.
JOBS ?= $(shell nproc)
PRESET ?= release
ARGS ?=

.PHONY: deps build run test bench asan-test tsan-test cross-test digest-check format clean attack-saves fuzz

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

# The tree cross-built for arm64 and its suite under qemu, in a chroot cached outside the clone.
CROSS_JOBS ?= 6
cross-test:
	@JOBS=$(CROSS_JOBS) scripts/cross-arm64 test

# The same defense round played by the default build and by one with fused multiply-add
# contraction asked for: their per-step digests must match.
digest-check: build
	@cmake --preset contract >/dev/null
	@cmake --build --preset contract -j $(JOBS) --target grimhold
	scripts/digest-compare build/bin/grimhold build/contract/bin/grimhold

# Every benchmark program, then one table of the ratios and figures they worked out.
BENCH_SUMMARY := $(CURDIR)/build/bench-summary.tsv
bench: build
	@rm -f $(BENCH_SUMMARY)
	@for b in build/bin/bench_*; do echo "== $$b"; GRIMHOLD_BENCH_SUMMARY=$(BENCH_SUMMARY) $$b; done
	@echo; echo "== summary (engine / raw in the same run; targets where the game sets one)"
	@awk -F '\t' '{ printf "%-14s %-62s %16s  %-10s %s\n", $$1, $$2, $$3, $$4, $$5 }' $(BENCH_SUMMARY)

# Every libFuzzer target side by side, one core each, for FUZZ_SECONDS (counts at the end).
FUZZ_SECONDS ?= 600
fuzz:
	@scripts/install-deps --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@scripts/run-fuzz $(FUZZ_SECONDS)

# The attacks of the suite, run long: a first start killed at 1000 random moments.
attack-saves: build
	GRIMHOLD_FIRST_START_KILLS=1000 build/$(PRESET)/tests/test_prefs \
	  --gtest_filter='PrefsStore.FirstStartKilledAtAnyPointLeavesASaveThatSaves'

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
