#pragma once

#include "toolkit/cancellable_waiting.h"

#include <QThreadPool>

#include <functional>
#include <future>
#include <memory>

// Long work that needs no child process: a picture decoded by a library that is safe in a
// thread, a large file read. While a DecodeWaiting is in place on this thread, the work runs on
// one of the global pool's threads and the waiting is asked again and again whether to go on;
// when it says no, DecodeCancelled is thrown at once and the work runs on to its end unseen,
// its result dropped. So the work must own everything it touches. Without a waiting in place
// it simply runs here. What the work throws comes back here.
template <typename Result>
Result workAside(std::function<Result()> work)
{
    const DecodeWaiting* waiting = DecodeWaiting::current();
    if (!waiting)
        return work();
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    QThreadPool::globalInstance()->start([task] { (*task)(); });
    while (result.wait_for(waitingSlice) != std::future_status::ready)
        if (!waiting->keepWaiting())
            throw DecodeCancelled();
    return result.get();
}
