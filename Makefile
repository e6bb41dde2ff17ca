# Short names for the CMake presets. Each target first installs what it needs.

JOBS ?= $(shell getconf _NPROCESSORS_ONLN)
SOURCES = $(shell find include src libexamples examples tests bench fuzz -name '*.[ch]' -o -name '*.cpp')

# $(call build,PRESET,OPTIONS,NEEDS)
define build
@scripts/require compiler cmake ninja $(3)
cmake --preset $(1) $(2)
cmake --build --preset $(1)
endef

.PHONY: release sanitize demo test test-sanitize test-clang test-package bench fuzzers fuzz fuzz-replay \
        format format-check tidy clean

release sanitize:
	$(call build,$@,-DZEL_BUILD_TESTS=OFF)

# The driver takes its sizes from ./debug.sol, so it runs in the example's folder.
demo: release
	mkdir -p build/demo
	cd examples/gear && ../../build/release/zel2dmesh gear.mesh ../../build/demo/gear.mesh
	@echo "The mesh is in build/demo/gear.mesh, its sizes in build/demo/gear.sol."

test:
	$(call build,release,-DZEL_BUILD_TESTS=ON,gtest)
	ctest --preset release -j $(JOBS)

test-sanitize:
	$(call build,sanitize,-DZEL_BUILD_TESTS=ON,gtest)
	ctest --preset sanitize -j $(JOBS)

test-clang:
	$(call build,clang,,clang gtest benchmark)
	ctest --preset clang -j $(JOBS)

test-package:
	@scripts/require compiler cmake ninja
	scripts/try-package -DBUILD_SHARED_LIBS=OFF
	scripts/try-package -DBUILD_SHARED_LIBS=ON

bench:
	$(call build,bench,,benchmark)
	build/bench/bench/zel2d_bench $(BENCH_OPTIONS)

fuzzers:
	$(call build,fuzz,,clang libfuzzer)

# Each fuzzer searches for FUZZ_SECONDS on FUZZ_JOBS processes.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= $(JOBS)
FUZZ_OPTIONS = -timeout=30 -close_fd_mask=3 -artifact_prefix=$(CURDIR)/build/fuzz/

fuzz: fuzzers
	scripts/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

fuzz-replay: fuzzers
	for target in readers runs; do \
	  build/fuzz/fuzz/fuzz_$$target $(FUZZ_OPTIONS) -runs=0 fuzz/seeds/$$target || exit 1; \
	done

format:
	@scripts/require clang-format
	@clang-format -i $(SOURCES)

format-check:
	@scripts/require clang-format
	@clang-format --dry-run --Werror $(SOURCES)

tidy:
	@scripts/require compiler cmake ninja clang clang-tidy gtest benchmark
	cmake --preset clang
	find src libexamples -name '*.cpp' | xargs -P $(JOBS) -n 4 clang-tidy -p build/clang --quiet

clean:
	rm -rf build
