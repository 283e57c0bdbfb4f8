// tZVlink, the link launcher (unit UthLink).
#pragma once

#include <QString>

#include <string>

// Opens a URL or a file with the desktop's default handler, on a thread of its own that
// nobody waits for. The target goes to the opener as one argument, never through a shell,
// so blanks or shell characters in it cannot change the command. Failures report nothing.
class tZVlink {
public:
    static void launch(const QString& opener, std::string linkTarget);

private:
    tZVlink(std::string opener, std::string target) : opener_(std::move(opener)), linkTarget(std::move(target)) {}
    void Execute() const;

    const std::string opener_;
    const std::string linkTarget;
};
