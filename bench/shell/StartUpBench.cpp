// Start-up time of the application: from main() to the first turn of the event loop, with an
// empty project and a warm cache (the splash fade and the 400 ms start-up timer run later and are
// not counted). Each iteration starts the application in a child process on the offscreen
// platform with a private home; the phases come from the time stamps of the application's log.
#include "main/src/ApplicationEntry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace
{
const char* const CHILD_FLAG = "--startup-child";
QString g_self;

// The child: starts the application and ends it at the first turn of its event loop.
int RunChild(int argc, char** argv)
{
    const qint64 entered = QDateTime::currentMSecsSinceEpoch();
    CApplicationHooks hooks;
    hooks.event_loop_started = [entered]
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        std::printf("entered %lld\nloop %lld\n", static_cast<long long>(entered), static_cast<long long>(now));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    };
    return RunApplication(argc, argv, hooks);
}

// "INFO  18-12-2026 05:16:55.946 : [Module] text": the time of the first line holding the text.
qint64 LogTime(const QStringList& lines, const QString& text)
{
    static const QRegularExpression stamp(
        QStringLiteral("^\\S+\\s+(\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d\\.\\d{3})"));
    for (const QString& line : lines)
    {
        if (!line.contains(text))
            continue;
        const auto match = stamp.match(line);
        if (!match.hasMatch())
            return -1;
        return QDateTime::fromString(match.captured(1), QStringLiteral("dd-MM-yyyy HH:mm:ss.zzz")).toMSecsSinceEpoch();
    }
    return -1;
}

struct PHASE
{
    const char* name;
    const char* from; // null: main() entered
    const char* to;   // null: first turn of the event loop
};

const PHASE PHASES[] = {
    {"folders_log_settings_ms", nullptr, "****** APPLICATION START ******"},
    {"registry_ms", "****** APPLICATION START ******", "Global management initialized"},
    {"skin_style_sheet_ms", "Global management initialized", "Skin applied"},
    {"controllers_ms", "Skin applied", "Controllers initialized"},
    {"background_tools_ms", "Controllers initialized", "Background tools initialized"},
    {"geometry_ms", "Background tools initialized", "Geometry applied"},
    {"show_ms", "Geometry applied", nullptr},
};

void BM_StartUpToEventLoop(benchmark::State& state)
{
    QTemporaryDir home;
    if (!home.isValid())
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString log_file = home.filePath(QStringLiteral("data/Pellandro/Varkel Net/log/log.txt"));

    std::map<std::string, double> sums;
    int runs = 0;
    bool warmed = false;
    for (auto _ : state)
    {
        // The first start makes the folders and settings: a cold start, not measured.
        if (!warmed)
        {
            QProcess warm_up;
            warm_up.setProcessEnvironment(environment);
            warm_up.start(g_self, {QString::fromLatin1(CHILD_FLAG)});
            warm_up.waitForFinished(60000);
            warmed = true;
        }
        QFile::remove(log_file);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(g_self, {QString::fromLatin1(CHILD_FLAG)});
        if (!child.waitForFinished(60000) || child.exitCode() != 0)
        {
            state.SkipWithError("the application did not start and end");
            return;
        }
        qint64 entered = -1;
        qint64 loop = -1;
        for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split('\n'))
        {
            if (line.startsWith(QStringLiteral("entered ")))
                entered = line.mid(8).toLongLong();
            else if (line.startsWith(QStringLiteral("loop ")))
                loop = line.mid(5).toLongLong();
        }
        QFile file(log_file);
        QStringList lines;
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            lines = QString::fromUtf8(file.readAll()).split('\n');
        if (entered < 0 || loop < 0)
        {
            state.SkipWithError("the child printed no times");
            return;
        }
        state.SetIterationTime(static_cast<double>(loop - entered) / 1000.0);
        for (const PHASE& phase : PHASES)
        {
            const qint64 from = phase.from == nullptr ? entered : LogTime(lines, QString::fromLatin1(phase.from));
            const qint64 to = phase.to == nullptr ? loop : LogTime(lines, QString::fromLatin1(phase.to));
            if (from >= 0 && to >= 0)
                sums[phase.name] += static_cast<double>(to - from);
        }
        ++runs;
    }
    for (const auto& [name, sum] : sums)
        state.counters[name] = runs > 0 ? sum / runs : 0.0;
}
BENCHMARK(BM_StartUpToEventLoop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
}

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], CHILD_FLAG) == 0)
        return RunChild(argc, argv);
    g_self = QString::fromLocal8Bit(argv[0]);
    if (!QDir::isAbsolutePath(g_self))
        g_self = QDir::current().absoluteFilePath(g_self);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
