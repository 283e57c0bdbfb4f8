#pragma once

#include <QString>

#include <functional>

class QWidget;

// The error box: a modal box with the critical icon, OK, and the application name as title.
namespace ErrorBox {

using Presenter = std::function<void(const QString& message)>;

void show(const QString& message);

// Tests put their own presenter here to read the messages instead of answering boxes;
// an empty presenter restores the real box.
void setPresenter(Presenter presenter);

} // namespace ErrorBox
