# Short names for the CMake presets. Each target first installs what it needs.

JOBS ?= $(shell getconf _NPROCESSORS_ONLN)
SOURCES = $(shell find $(wildcard include src libexamples examples tests bench fuzz) -name '*.[ch]' -o -name '*.cpp')

.PHONY: release sanitize test test-sanitize format format-check clean

release sanitize:
	@scripts/require compiler cmake ninja
	cmake --preset $@ -DZEL_BUILD_TESTS=OFF
	cmake --build --preset $@

test: PRESET = release
test-sanitize: PRESET = sanitize
test test-sanitize:
	@scripts/require compiler cmake ninja gtest
	cmake --preset $(PRESET) -DZEL_BUILD_TESTS=ON
	cmake --build --preset $(PRESET)
	ctest --preset $(PRESET) -j $(JOBS)

format:
	@scripts/require clang-format
	@clang-format -i $(SOURCES)

format-check:
	@scripts/require clang-format
	@clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf build
