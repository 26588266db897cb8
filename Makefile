# Two commands for a newcomer: `make run` starts the tool, `make test` runs
# every test. Both install what is missing first.

JOBS      ?= $(shell nproc)
BUILD     ?= build
ASAN      ?= build-asan
BENCH     ?= build-bench
FUZZ      ?= build-fuzz
PACKAGE   ?= build-release
CTEST_ENV  = QT_QPA_PLATFORM=offscreen
# Warnings fail the build on CI (CI=true), never on a developer's machine.
WERROR     = -DVESK_WERROR=$(if $(filter true,$(CI)),ON,OFF)
ASAN_ENV   = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
             LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
             UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: deps build run test test-plain test-asan bench fuzz package format clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -G Ninja -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/vesk01

test: test-plain test-asan

test-plain: build
	cd $(BUILD) && $(CTEST_ENV) ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -G Ninja -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DVESK_SANITIZE=ON $(WERROR) >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && $(CTEST_ENV) $(ASAN_ENV) ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -G Ninja -S . -B $(BENCH) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH) -j $(JOBS)
	@for b in $(BENCH)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	    echo "== $$(basename $$b)"; $(CTEST_ENV) "$$b" || exit 1; done

fuzz: deps
	@CC=clang CXX=clang++ cmake -G Ninja -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=Debug -DVESK_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS) --target vesk_fuzzers
	@for f in $(FUZZ)/fuzz/fuzz_*; do [ -x "$$f" ] || continue; n=$$(basename $$f); \
	    echo "== $$n"; mkdir -p fuzz-corpus/$$n; \
	    "$$f" -max_total_time=$${FUZZ_SECONDS:-60} -print_final_stats=1 -artifact_prefix=fuzz-corpus/$$n- \
	        fuzz-corpus/$$n fuzz/corpus/$$n 2>&1 | tail -n 12 || exit 1; done

# The package is built from an optimised build; CPack strips what it installs.
package: deps
	@cmake -G Ninja -S . -B $(PACKAGE) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(PACKAGE) -j $(JOBS)
	cd $(PACKAGE) && cpack -G DEB

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN) $(BENCH) $(FUZZ) $(PACKAGE)
