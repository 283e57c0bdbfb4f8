// tZVlink, the link launcher (unit UthLink).
#include "app/link_launcher.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>

extern char** environ;

void tZVlink::launch(const QString& opener, std::string linkTarget)
{
    // The thread owns its copy of everything it reads.
    try {
        std::thread([link = tZVlink(opener.toStdString(), std::move(linkTarget))] { link.Execute(); }).detach();
    } catch (const std::system_error&) {
        // A link that cannot be opened reports nothing, whatever the reason.
    }
}

void tZVlink::Execute() const
{
    std::string program = opener_;
    std::string argument = linkTarget;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}
