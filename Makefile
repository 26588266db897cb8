# Two commands for a newcomer: `make run` starts the tool, `make test` runs
# every test. Both install what is missing first.

# The builds are the presets of CMakePresets.json; their test presets carry
# the sanitizers' settings. The tests name their platform themselves
# (tests/CMakeLists.txt), the window's benchmarks too.
JOBS      ?= $(shell nproc)
# The presets' build folders.
BUILD      = build
ASAN       = build-asan
BENCH      = build-bench
FUZZ       = build-fuzz
PACKAGE    = build-release
WINDOWS    = build-windows
# Warnings fail the build on CI (CI=true), never on a developer's machine.
WERROR     = -DVESK_WERROR=$(if $(filter true,$(CI)),ON,OFF)

.PHONY: deps deps-test deps-fuzz configure build run test test-plain test-asan bench fuzz package windows test-windows format format-check clean

# What each target installs first: the tool's own packages, then what its tests add.
deps:
	@scripts/install-deps.sh run

deps-test:
	@scripts/install-deps.sh test

deps-fuzz:
	@scripts/install-deps.sh fuzz

configure: deps
	@cmake --preset default $(WERROR) >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

# The window and what it links, not the test programs.
run: configure
	@cmake --build --preset default -j $(JOBS) --target vesk01
	$(BUILD)/vesk01

test: format-check test-plain test-asan

test-plain: deps-test build
	ctest --preset default -j $(JOBS)

test-asan: deps-test
	@cmake --preset asan $(WERROR) >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The benchmarks' build has no tests; it builds the programs and bench_*.
bench: deps
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@for b in $(BENCH)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	    echo "== $$(basename $$b)"; "$$b" || exit 1; done

fuzz: deps-fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@for f in $(FUZZ)/fuzz/fuzz_*; do [ -x "$$f" ] || continue; n=$$(basename $$f); \
	    echo "== $$n"; mkdir -p fuzz-corpus/$$n; \
	    "$$f" -max_total_time=$${FUZZ_SECONDS:-60} -print_final_stats=1 -artifact_prefix=fuzz-corpus/$$n- \
	        fuzz-corpus/$$n fuzz/corpus/$$n 2>&1 | tail -n 12 || exit 1; done

# The package is built from an optimised build without tests or benchmarks;
# CPack strips what it installs.
package: deps-test
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	cd $(PACKAGE) && cpack -G DEB

# The programs for 64-bit Windows with an installer and a zip, in build-windows/. The first
# run builds Qt for Windows into ~/.cache/vesk01 (about 40 minutes on two cores).
windows:
	@scripts/install-deps.sh windows
	@scripts/windows/build.sh

# The Windows programs under Wine against a simulated device, beside helpers of the Linux build.
test-windows: build windows
	@scripts/windows/test.sh

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# CI fails on a tracked source that `make format` would change.
format-check: deps-test
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN) $(BENCH) $(FUZZ) $(PACKAGE) $(WINDOWS)
