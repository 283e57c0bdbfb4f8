#pragma once

#include <functional>
#include <memory>
#include <utility>

// A window made the first time it is wanted and kept from then on: a dialog nobody opens costs
// the start nothing.
template <class Window>
class LazyWindow {
public:
    explicit LazyWindow(std::function<std::unique_ptr<Window>()> make)
        : make_(std::move(make))
    {
    }

    Window* get()
    {
        if (!window_)
            window_ = make_();
        return window_.get();
    }
    Window* operator->() { return get(); }
    Window& operator*() { return *get(); }

private:
    std::function<std::unique_ptr<Window>()> make_;
    std::unique_ptr<Window> window_;
};
