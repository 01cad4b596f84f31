// Waits on the calling thread for a call that answers through a callback.
#pragma once

#include <future>
#include <utility>

namespace store {

// start(answer) begins the call; answer(value) may come from any thread, even before start returns.
template <class T, class Start>
T Await(Start&& start) {
    std::promise<T> promise;
    auto future = promise.get_future();
    start([&promise](T value) { promise.set_value(std::move(value)); });
    return future.get();
}

}  // namespace store
