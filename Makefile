# The two commands a newcomer needs: `make play` and `make test`.
BUILD := build
ASAN_BUILD := build-asan
WINDOWS_BUILD := build-windows
# The x86_64 Windows programs and assets that the Wine test runs.
WINDOWS_DIST := $(CURDIR)/$(WINDOWS_BUILD)/dist/veldrun-win64
JOBS := $(shell nproc)

.PHONY: play test deps build asan-build windows format bench callgrind fuzz soak clean

play: build
	bash scripts/play.sh $(BUILD)

test: build asan-build windows
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 900
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 900 -L 'unit|integration|fuzz'

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELDRUN_WINDOWS_DIST=$(WINDOWS_DIST)
	cmake --build $(BUILD) -j$(JOBS)

asan-build: deps
	CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELDRUN_SANITIZE=ON -DVELDRUN_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j$(JOBS)

# veldrun.exe and veldrun-server.exe for x86_64 and i686 with the assets, in zip-ready folders under
# $(WINDOWS_BUILD)/dist.
windows: build
	bash scripts/windows.sh $(BUILD) $(WINDOWS_BUILD)

bench: build
	bash scripts/bench.sh $(BUILD)

# Long runs by hand: every fuzzer for FUZZ_SECONDS each, and a sanitized game of SOAK_MINUTES.
FUZZ_SECONDS := 600
SOAK_MINUTES := 10

fuzz: asan-build
	bash scripts/fuzz.sh $(ASAN_BUILD) $(FUZZ_SECONDS)

soak: asan-build
	bash scripts/soak.sh $(ASAN_BUILD) $(SOAK_MINUTES)

# By hand: the client's instructions per frame under callgrind against bench/frame-budget.txt.
callgrind: build
	bash scripts/callgrind-budget.sh $(BUILD)

format:
	find src tests tools bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WINDOWS_BUILD)
