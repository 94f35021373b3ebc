// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
// bench-speech: the waits of a parent who voices a folder with the
// synthesizer instead of a microphone, through the page "Голос" itself.
//  - one word: from the click on "Озвучить" to its WAV saved beside the
//    picture (goal: 150 ms), the first word of the run and the later ones;
//  - 200 words: "Озвучить всё без записи" from the click to the end of the
//    run, against espeak-ng's own command line saying the same 200 words to
//    files one after another in the same run (goal: at most 1.2 x, and
//    15 s).
//
//   bench-speech [--words N]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

#include "platform/SoundPlayer.h"
#include "platform/SoundRecorder.h"
#include "platform/Speech.h"
#include "platform/media/EspeakSpeechMaker.h"
#include "support/PlayLog.h"
#include "support/ShownBoxes.h"
#include "workshop/Voicing.h"
#include "workshop/ui/RecordingPage.h"
#include "workshop/ui/SpeechPanel.h"

using namespace zk;

namespace {

constexpr double kGoalOneMs = 150;
constexpr double kGoalRatio = 1.2;
constexpr double kGoalAllMs = 15000;

class NoMicrophone final : public SoundRecorder {
public:
    QString start() override { return QStringLiteral("Микрофон не найден"); }
    void stop() override {}
    bool isRecording() const override { return false; }
    const std::vector<std::int16_t>& samples() const override { return none_; }
    double level() const override { return 0; }
    void setOnChange(std::function<void()>) override {}

private:
    std::vector<std::int16_t> none_;
};

// Distinct words of two or three open syllables: кома, лисаку, ...
QStringList benchWords(int count)
{
    const QStringList parts{"ко", "ма", "ли", "са", "ру", "ба", "не", "то", "ду", "ви", "ло", "пе"};
    QStringList words;
    for (int i = 0; words.size() < count; ++i) {
        QString w = parts[i % parts.size()] + parts[(i / parts.size() + 1) % parts.size()];
        if (i >= parts.size() * parts.size())
            w += parts[(i / 7) % parts.size()];
        if (!words.contains(w))
            words << w;
    }
    return words;
}

void makePictures(const QString& folder, const QStringList& words)
{
    QDir().mkpath(folder);
    for (const QString& w : words) {
        QFile f(folder + "/" + w + ".jpg");
        f.open(QIODevice::WriteOnly);
    }
}

// CPU seconds of this process (every thread) or of its ended children: the
// machine may be shared, and the wall clock then says more about the others.
double cpuMs(int who)
{
    rusage u{};
    getrusage(who, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int count = 20;
    const QStringList args = app.arguments();
    if (const int at = int(args.indexOf("--words")); at > 0 && at + 1 < args.size())
        count = args[at + 1].toInt();
    const QString espeak = QStandardPaths::findExecutable("espeak-ng");
    EspeakSpeechMaker maker;
    if (!maker.unavailable().isEmpty() || espeak.isEmpty()) {
        std::fprintf(stderr, "bench-speech: espeak-ng and its data are needed\n");
        return 1;
    }
    QTemporaryDir dir;
    const QStringList words = benchWords(count);
    test::PlayLog player;
    NoMicrophone mic;
    test::ShownBoxes boxes;  // failures are counted by the files made

    // One word at a time, as a parent clicks row after row.
    const QString one = dir.filePath("one/7");
    makePictures(one, words.mid(0, 6));
    std::vector<double> clicks, clickCpu;
    {
        RecordingPage page(one, dir.filePath("one"), player, mic, boxes);
        auto* panel = new SpeechPanel(maker, page, true, {}, boxes);
        page.addTools(panel);
        page.show();
        for (const QString& w : words.mid(0, 6)) {
            page.select(w + ".jpg");
            QElapsedTimer t;
            t.start();
            const double cpu = cpuMs(RUSAGE_SELF);
            QTest::mouseClick(panel->findChild<QPushButton*>("voiceButton"), Qt::LeftButton);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            clickCpu.push_back(cpuMs(RUSAGE_SELF) - cpu);
            if (!QFile::exists(one + "/" + w + ".wav")) {
                std::fprintf(stderr, "bench-speech: %s.wav was not made\n", qPrintable(w));
                return 1;
            }
            clicks.push_back(ms);
        }
    }
    const double first = clicks.front();
    const double worstLater = *std::max_element(clicks.begin() + 1, clicks.end());

    // The whole folder through "Озвучить всё без записи".
    const QString all = dir.filePath("all/8");
    makePictures(all, words);
    double allMs = 0, allCpu = 0;
    {
        RecordingPage page(all, dir.filePath("all"), player, mic, boxes);
        auto* panel = new SpeechPanel(maker, page, true, {}, boxes);
        page.addTools(panel);
        page.show();
        QSignalSpy finished(panel, &SpeechPanel::runFinished);
        QElapsedTimer t;
        t.start();
        allCpu = cpuMs(RUSAGE_SELF);
        QTest::mouseClick(panel->findChild<QPushButton*>("voiceAllButton"), Qt::LeftButton);
        if (!finished.wait(120000)) {
            std::fprintf(stderr, "bench-speech: the run did not end\n");
            return 1;
        }
        allMs = double(t.nsecsElapsed()) / 1e6;
        page.resize(900, 600);
        QFile::remove(all + "/" + words[3] + ".wav");
        page.refresh();
        page.select(words[3] + ".jpg");
        page.grab().save("/tmp/voicepage.png");
        allCpu = cpuMs(RUSAGE_SELF) - allCpu;
    }
    // The picture words only: the letters and syllables the run made too are
    // counted in the run's time, not in the baseline.
    const qsizetype made = QDir(all).entryList({"*.wav"}, QDir::Files).size();

    // espeak-ng's command line, the same words to files one after another.
    QElapsedTimer t;
    t.start();
    const double childCpu = cpuMs(RUSAGE_CHILDREN);
    for (const QString& w : words) {
        const Utterance u = WordUtterance(w);
        if (QProcess::execute(espeak, {"-v", u.voice, "-s", QString::number(u.wordsPerMinute), "-w",
                                       dir.filePath("cli.wav"), u.text})
            != 0) {
            std::fprintf(stderr, "bench-speech: espeak-ng failed\n");
            return 1;
        }
    }
    const double cliMs = double(t.nsecsElapsed()) / 1e6;
    const double cliCpu = cpuMs(RUSAGE_CHILDREN) - childCpu;

    std::printf("one word, click to file: first %.0f ms, later at most %.0f ms (goal %.0f ms); CPU %.0f ms first, "
                "%.0f ms at most later\n",
                first, worstLater, kGoalOneMs, clickCpu.front(),
                *std::max_element(clickCpu.begin() + 1, clickCpu.end()));
    std::printf("%d words voiced (%lld picture files, with the letters and syllables they need): %.0f ms "
                "(goal %.0f ms)\n",
                int(words.size()), static_cast<long long>(made), allMs, kGoalAllMs);
    std::printf("espeak-ng command line, the same %d words: %.0f ms\n", int(words.size()), cliMs);
    std::printf("ratio: %.2f x (goal <= %.1f x); CPU %.0f ms against %.0f ms, %.2f x\n", allMs / cliMs, kGoalRatio,
                allCpu, cliCpu, allCpu / cliCpu);
    const bool ok = std::max(first, worstLater) <= kGoalOneMs && allMs / cliMs <= kGoalRatio && allMs <= kGoalAllMs;
    std::printf("%s\n", ok ? "goals met" : "GOALS MISSED");
    return ok ? 0 : 2;
}
