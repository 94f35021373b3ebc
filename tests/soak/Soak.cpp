// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A scripted child plays many memory games in one process, across folders
// and grid sizes, then builds many words in the word game (by syllables and
// by letters, dragging, double-clicking and clicking the tiles), with the
// waits cut short by a sleeper that only counts them. Checks that every
// record written reads back, that every word is built, that no file
// descriptor stays open and (without sanitizers, whose bookkeeping grows on
// purpose) that resident memory in use at the end of the run is within 5 %
// of what it was at game 50.
// Usage: zorilka-soak GAMES [WORDS]   (exit status 0 when every check holds)
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <vector>
#include <unistd.h>

#include "app/MainWindow.h"
#include "memory/ui/BoardView.h"
#include "platform/Ini.h"
#include "../support/ShownBoxes.h"
#include "../support/ToneWav.h"
#include "../support/WordHand.h"
#include "platform/ui/LightDesign.h"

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

// The word folders, as the demo has them: pictures named by their words,
// each word recorded; one played by syllables, one letter by letter with
// single clicks. The child changes folder every kWordsPerFolder words.
struct WordFolder {
    const char* name;
    std::vector<std::pair<const char*, const char*>> settings;
    QStringList words;
};
const WordFolder kWordFolders[] = {
    {"4", {{"DivineWord", "1"}, {"DivineSoundFirstPicture", "0"}},
     {"кот", "дом", "мяч", "сок", "лес", "сыр", "жук", "лук", "кит", "мак", "сова"}},
    {"6",
     {{"DivineWord", "1"}, {"DivineSoundFirstPicture", "0"}, {"DivineWordLet", "1"}, {"DivineWordLowerCase", "1"},
      {"DivineSoundFile", "1"}, {"Click1", "1"}},
     {"рыба", "ёж", "мышь", "птица", "улитка", "яблоко", "цветок", "солнце"}},
};
constexpr int kWordsPerFolder = 25;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// The word folders and the tile sounds: letters in "12", every consonant
// with every vowel in "18". Each sound is a few milliseconds long, as the
// waits for it are real.
void makeWordFolders(const QTemporaryDir& program)
{
    const QByteArray tone = testdata::toneWav(5);
    const QString consonants = QStringLiteral("БВГДЖЗЙКЛМНПРСТФХЦЧШЩ"), vowels = QStringLiteral("АЕЁИОУЫЭЮЯ");
    for (QChar c : consonants)
        for (QChar v : vowels)
            writeFile(program.filePath(QStringLiteral("18/") + c + v + QStringLiteral(".wav")), tone);
    for (QChar c : consonants + vowels + QStringLiteral("ЪЬ"))
        writeFile(program.filePath(QStringLiteral("12/Буква_") + c + QStringLiteral(".wav")), tone);
    for (const WordFolder& folder : kWordFolders) {
        const QString dir = program.filePath(QString::fromLatin1(folder.name));
        QDir().mkpath(dir);
        for (const QString& word : folder.words) {
            QImage img(64, 48, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(int(qHash(word) % 360), 160, 210));
            img.save(dir + u'/' + word + QStringLiteral(".jpg"), "JPG");
            writeFile(dir + u'/' + word + QStringLiteral(".wav"), tone);
        }
        IniFile ini(dir + QStringLiteral("/sys.ini"));
        for (const auto& [key, value] : folder.settings)
            ini.write(QStringLiteral("SETTINGS"), QString::fromLatin1(key), QString::fromLatin1(value));
    }
}

enum class Gesture { Drag, DoubleClick, SingleClick };

// Puts the task's parts on the board in order, each tile at its slot; false
// when a part has no tile or a tile does not land where it should.
bool buildWord(WordGame& game, Gesture gesture)
{
    int at = 1;
    for (const QString& part : game.task().WordParts) {
        game.doubleClickTimer().stop();  // the child pauses between tiles
        const int n = test::tileOf(game, part);
        if (n == 0)
            return false;
        switch (gesture) {
        case Gesture::Drag:
            test::dragTile(game, n, game.tray().slotPosition(at) + QPoint(20, -15));
            break;
        case Gesture::DoubleClick:
            test::clickTile(game, n);
            test::clickTile(game, n);
            break;
        case Gesture::SingleClick:
            test::clickTile(game, n);
            break;
        }
        if (test::tilePos(game, n) != game.tray().slotPosition(at))
            return false;
        at += int(part.size());
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    // Thumbnails of the run's pictures go to a cache of its own, never the user's.
    QTemporaryDir cache;
    if (!cache.isValid())
        return 3;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    QApplication app(argc, argv);
    zk::UseLightDesign();
    const int games = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int words = argc > 2 ? std::atoi(argv[2]) : 500;
    if (games < 2 || words < 0) {
        std::fprintf(stderr, "usage: %s GAMES [WORDS] (at least 2 games; 500 words unless given)\n", argv[0]);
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
    makeWordFolders(program);

    MainWindowServices s = MainWindowServices::real(program.path());
    s.random = std::make_unique<SeededRandom>(1000);
    auto boxes = std::make_unique<test::ShownBoxes>();
    test::ShownBoxes* messages = boxes.get();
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
    // Counted once the first game is over: its deal starts the threads the
    // run keeps (each with an event descriptor of its own), and later games
    // must open nothing more.
    int descriptorsBefore = openDescriptors();
    qint64 rssBaseline = 0, rawBaseline = 0;
    int recordsChecked = 0;
    std::map<QString, QString> records;  // "folder R-key" -> text, as the game showed it

    for (int game = 1; game <= games; ++game) {
        // Between games the window's event loop runs, as it does while a
        // child looks at the board: what was posted during the game is handled.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (game == 2)
            descriptorsBefore = openDescriptors();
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
    const qint64 rssGames = residentKbTrimmed();
    // The word game's sounds are waited for in real time (they last a few
    // milliseconds), polling the sleeper: only the games' waits are a figure.
    const qint64 gameWaits = waits->total;

    // The words: each folder's first word by a game start, the next ones by
    // "Далее"; now and then the child clicks the picture to hear it again.
    WordGame& game = *w->word();
    int wordsBuilt = 0;
    for (int word = 0; word < words; ++word) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const WordFolder& folder = kWordFolders[(word / kWordsPerFolder) % std::size(kWordFolders)];
        if (word % kWordsPerFolder == 0) {
            w->folders().PendingFolder = program.filePath(QString::fromLatin1(folder.name));
            w->ActionRunExecute();
        } else {
            QTest::mouseClick(game.screen()->nextButton(), Qt::LeftButton);
        }
        const QString target = game.task().TaskWord;
        if (!folder.words.contains(target.toLower())) {
            fail(QStringLiteral("word %1: \"%2\" is no word of folder %3").arg(word + 1).arg(target, folder.name));
            continue;
        }
        const Gesture gesture = folder.name == QLatin1String("6") ? Gesture::SingleClick
                                : word % 2                       ? Gesture::DoubleClick
                                                                 : Gesture::Drag;
        if (!buildWord(game, gesture) || !game.boardDone() || BoardWord(game.tray()) != target) {
            fail(QStringLiteral("word %1: \"%2\" not built, the board spells \"%3\"")
                     .arg(word + 1)
                     .arg(target, BoardWord(game.tray())));
            continue;
        }
        ++wordsBuilt;
        if (word % 5 == 4)
            QTest::mouseClick(game.screen()->picture(), Qt::LeftButton);
        if ((word + 1) % 100 == 0) {
            std::printf("soak: word %d: resident %lld KB after trimming\n", word + 1,
                        static_cast<long long>(residentKbTrimmed()));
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
    std::printf("soak: %d games, %d records checked (%zu distinct), %d of %d words built, game waits skipped %lld ms\n",
                games, recordsChecked, records.size(), wordsBuilt, words, static_cast<long long>(gameWaits));
    std::printf("soak: resident memory %lld KB at game %d, %lld KB after game %d, %lld KB after the words "
                "(%+.1f %% over the run; before trimming %lld and %lld KB)\n",
                static_cast<long long>(rssBaseline), baselineGame, static_cast<long long>(rssGames), games,
                static_cast<long long>(rssEnd), growth, static_cast<long long>(rawBaseline),
                static_cast<long long>(rawEnd));
    std::printf("soak: open descriptors %d after the first game, %d after the last\n", descriptorsBefore,
                descriptorsAfter);
    if (descriptorsAfter > descriptorsBefore)
        fail(QStringLiteral("%1 descriptors left open").arg(descriptorsAfter - descriptorsBefore));
    if (!kSanitized && growth > 5.0)
        fail(QStringLiteral("resident memory grew by %1 %").arg(growth, 0, 'f', 1));
    if (wordsBuilt != words)
        fail(QStringLiteral("%1 of %2 words built").arg(wordsBuilt).arg(words));
    if (words > 0 && !w->sound().fileName().startsWith(program.path()))
        fail(QStringLiteral("the words played no sound"));
    if (!messages->shown.isEmpty())
        fail(QStringLiteral("messages shown: ") + messages->shown.join(QStringLiteral(" | ")));
    w->EndRun();
    std::printf("soak: %s\n", failures ? "FAILED" : "ok");
    return failures ? 1 : 0;
}
