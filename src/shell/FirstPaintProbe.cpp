#include "shell/FirstPaintProbe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// Milliseconds since the kernel started this process (field 22 of /proc/self/stat, in clock
// ticks since boot), so the figure includes loading the libraries before main().
double millisecondsSinceProcessStart()
{
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    const auto afterName = stat.rfind(')');
    if (afterName == std::string::npos)
        return -1;
    const char *field = stat.c_str() + afterName + 2; // field 3, the state
    for (int i = 3; i < 22 && *field; ++i)
        field = std::strchr(field, ' ') ? std::strchr(field, ' ') + 1 : "";
    const double startTicks = std::strtod(field, nullptr);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}
} // namespace

FirstPaintProbe::FirstPaintProbe(QObject *parent) : QObject(parent) {}

void FirstPaintProbe::watch(QWidget *window)
{
    window->installEventFilter(new FirstPaintProbe(window));
}

bool FirstPaintProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // Queued: runs once this paint has been drawn and flushed to the screen.
        QTimer::singleShot(0, this, [] {
            std::fprintf(stderr, "quorvane: first paint %.0f ms after launch\n",
                         millisecondsSinceProcessStart());
            std::fflush(stderr);
            std::_Exit(0);
        });
    }
    return QObject::eventFilter(watched, event);
}
