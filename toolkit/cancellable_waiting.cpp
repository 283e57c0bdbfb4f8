/*
 * Keeps the waits of each thread as a chain: the constructor goes in front, the destructor
 * restores the one before, so lifetimes must nest.
 */
#include "toolkit/cancellable_waiting.h"

namespace {
thread_local const DecodeWaiting* currentWaiting = nullptr;
}

DecodeWaiting::DecodeWaiting(std::function<bool()> keepWaiting)
    : keepWaiting_(std::move(keepWaiting)), outer_(currentWaiting)
{
    currentWaiting = this;
}

DecodeWaiting::~DecodeWaiting()
{
    currentWaiting = outer_;
}

const DecodeWaiting* DecodeWaiting::current()
{
    return currentWaiting;
}
