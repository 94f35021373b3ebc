// A scripted child plays many memory games in one process, across folders
// and grid sizes, with the turn's waits cut short by a sleeper that only
// counts them. Checks that every record written reads back, that no file
// descriptor stays open and (without sanitizers, whose bookkeeping grows on
// purpose) that resident memory in use stays within 5 % of what it was at
// game 50.
// Usage: zorilka-soak GAMES   (exit status 0 when every check holds)
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <unistd.h>

#include "app/MainWindow.h"
#include "memory/ui/BoardView.h"
#include "platform/Ini.h"

using namespace zk;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

class CountingSleeper final : public Sleeper {
public:
    void sleep(int ms) override { total += ms; }
    qint64 total = 0;
};

class LoggedBoxes final : public UserMessages {
public:
    void messageBox(const QString& c, const QString& t) override { shown << c + ": " + t; }
    void errorBox(const QString& t) override { shown << t; }
    QStringList shown;
};

qint64 residentKb()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return qint64(resident) * (sysconf(_SC_PAGESIZE) / 1024);
}

// Resident memory once the allocator has handed its free pages back: each
// decoding thread keeps an arena of freed blocks, which is reuse, not a leak.
qint64 residentKbTrimmed()
{
    malloc_trim(0);
    return residentKb();
}

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

const char* const kSizes[] = {"2 X 2", "2 X 3", "3 X 4", "4 X 4", "4 X 5", "4 X 6", "5 X 6", "6 X 6"};
const char* const kFolders[] = {"2", "3", "5", "A0", "J9"};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    const int games = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (games < 2) {
        std::fprintf(stderr, "usage: %s GAMES (at least 2)\n", argv[0]);
        return 2;
    }
    const int baselineGame = std::min(50, games / 2);

    QTemporaryDir program;
    for (const char* folder : kFolders) {
        QDir(program.path()).mkpath(folder);
        for (int i = 0; i < 18; ++i) {
            QImage img(48, 36, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 20, 180, 220));
            img.save(program.filePath(QStringLiteral("%1/p%2.jpg").arg(folder).arg(i)), "JPG");
        }
    }
    QDir(program.path()).mkpath(QStringLiteral("1"));

    MainWindowServices s = MainWindowServices::real(program.path());
    s.random = std::make_unique<SeededRandom>(1000);
    auto boxes = std::make_unique<LoggedBoxes>();
    LoggedBoxes* messages = boxes.get();
    s.messages = std::move(boxes);
    auto sleeper = std::make_unique<CountingSleeper>();
    CountingSleeper* waits = sleeper.get();
    s.sleeper = std::move(sleeper);
    auto w = std::make_unique<MainWindow>(std::move(s));
    w->LoadStartSettings();
    w->resize(1292, 900);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get()))
        return 3;

    int failures = 0;
    auto fail = [&](const QString& what) {
        if (++failures <= 20)
            std::fprintf(stderr, "soak: %s\n", qPrintable(what));
    };
    const int descriptorsBefore = openDescriptors();
    qint64 rssBaseline = 0, rawBaseline = 0;
    int recordsChecked = 0;
    std::map<QString, QString> records;  // "folder R-key" -> text, as the game showed it

    for (int game = 1; game <= games; ++game) {
        // Between games the window's event loop runs, as it does while a
        // child looks at the board: what was posted during the game is handled.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QString folder = program.filePath(kFolders[game % std::size(kFolders)]);
        const QString size = kSizes[(game / std::size(kFolders)) % std::size(kSizes)];
        IniFile(folder + QStringLiteral("/sys.ini")).write(QStringLiteral("SETTINGS"), QStringLiteral("CellTabl"), size);
        w->folders().PendingFolder = folder;
        w->ActionRunExecute();
        const Board& b = w->board();
        if (int(b.cells.size()) != b.Cells || b.Cells == 0) {
            fail(QStringLiteral("game %1: no board of %2").arg(game).arg(size));
            continue;
        }
        // Every other game the child first opens neighbours that differ.
        auto click = [&](int k) {
            QTest::mouseClick(w->boardView(), Qt::LeftButton, {}, w->boardView()->cellRect(k).center());
        };
        if (game % 2 == 0)
            for (int k = 0; k + 1 < b.Cells; k += 4)
                if (b.cells[k].coverVisible && b.cells[k + 1].coverVisible && b.cells[k].name != b.cells[k + 1].name) {
                    click(k);
                    click(k + 1);
                }
        QMap<QString, QList<int>> pairs;
        for (int k = 0; k < b.Cells; ++k)
            pairs[b.cells[k].name] << k;
        for (const QList<int>& pair : pairs)
            for (int i = 0; i + 1 < pair.size(); i += 2)
                if (b.cells[pair[i]].coverVisible) {
                    click(pair[i]);
                    click(pair[i + 1]);
                }
        if (b.GuessedCells != b.Cells)
            fail(QStringLiteral("game %1: %2 of %3 cells found").arg(game).arg(b.GuessedCells).arg(b.Cells));

        // The record shown is the one stored, also after the process reads it anew.
        const QString key = QStringLiteral("R") + QString(size).remove(u' ').replace(u'X', u'x');
        const QString stored = IniFile(folder + QStringLiteral("/sys.ini")).read(QStringLiteral("SETTINGS"), key, QString());
        const QString shown = w->label(7)->text();
        if (stored.isEmpty() || stored != shown)
            fail(QStringLiteral("game %1: record \"%2\" stored, \"%3\" shown").arg(game).arg(stored, shown));
        records[folder + u' ' + key] = shown;
        ++recordsChecked;

        if (game == baselineGame) {
            rawBaseline = residentKb();
            rssBaseline = residentKbTrimmed();
        }
        if (game % 100 == 0) {
            std::printf("soak: game %d: resident %lld KB, %lld KB after trimming\n", game,
                        static_cast<long long>(residentKb()), static_cast<long long>(residentKbTrimmed()));
            std::fflush(stdout);
        }
    }
    // Every record of the run, read back once more at the end.
    for (const auto& [where, text] : records) {
        const QString folder = where.section(u' ', 0, 0), key = where.section(u' ', 1, 1);
        if (IniFile(folder + QStringLiteral("/sys.ini")).read(QStringLiteral("SETTINGS"), key, QString()) != text)
            fail(QStringLiteral("record %1 of %2 changed").arg(key, folder));
    }
    const qint64 rawEnd = residentKb();
    const qint64 rssEnd = residentKbTrimmed();
    const int descriptorsAfter = openDescriptors();
    const double growth = rssBaseline > 0 ? 100.0 * double(rssEnd - rssBaseline) / double(rssBaseline) : 0;
    std::printf("soak: %d games, %d records checked (%zu distinct), waits skipped %lld ms\n", games, recordsChecked,
                records.size(), static_cast<long long>(waits->total));
    std::printf("soak: resident memory %lld KB at game %d, %lld KB at game %d (%+.1f %%; before trimming %lld and %lld KB)\n",
                static_cast<long long>(rssBaseline), baselineGame, static_cast<long long>(rssEnd), games, growth,
                static_cast<long long>(rawBaseline), static_cast<long long>(rawEnd));
    std::printf("soak: open descriptors %d before the first game, %d after the last\n", descriptorsBefore,
                descriptorsAfter);
    if (descriptorsAfter > descriptorsBefore)
        fail(QStringLiteral("%1 descriptors left open").arg(descriptorsAfter - descriptorsBefore));
    if (!kSanitized && growth > 5.0)
        fail(QStringLiteral("resident memory grew by %1 %").arg(growth, 0, 'f', 1));
    if (!messages->shown.isEmpty())
        fail(QStringLiteral("messages shown: ") + messages->shown.join(QStringLiteral(" | ")));
    w->EndRun();
    std::printf("soak: %s\n", failures ? "FAILED" : "ok");
    return failures ? 1 : 0;
}
