# The two commands a newcomer needs: `make play` and `make test`.
BUILD := build
ASAN_BUILD := build-asan
JOBS := $(shell nproc)

.PHONY: play test deps build asan-build format bench callgrind clean

play: build
	bash scripts/play.sh $(BUILD)

test: build asan-build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 900
	cd $(ASAN_BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 900 -L 'unit|integration|fuzz'

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

asan-build: deps
	CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVELDRUN_SANITIZE=ON -DVELDRUN_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j$(JOBS)

bench: build
	bash scripts/bench.sh $(BUILD)

# By hand: the client's instructions per frame under callgrind against bench/frame-budget.txt.
callgrind: build
	bash scripts/callgrind-budget.sh $(BUILD)

format:
	find src tests tools bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
