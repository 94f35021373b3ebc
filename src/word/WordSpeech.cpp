#include "word/WordSpeech.h"

#include "platform/Failure.h"
#include "platform/Files.h"
#include "word/WordText.h"

namespace zk {

namespace {

constexpr int kSlowPartMs = 1000;

}  // namespace

QString TileSoundFile(const QString& programFolder, const QString& text)
{
    const QString upper = UpperCase1251(text);
    if (text.size() == 1) {
        const QChar c = text[0];
        const QString name = c >= u'0' && c <= u'9' ? QStringLiteral("Цифра_") + c : QStringLiteral("Буква_") + upper;
        return files::join(files::join(programFolder, QStringLiteral("12")), name + QStringLiteral(".wav"));
    }
    return files::join(files::join(programFolder, QStringLiteral("18")), upper + QStringLiteral(".wav"));
}

QString WordSoundFile(const QString& gameFolder, const QString& fileBase)
{
    return files::resolveRecording(gameFolder, fileBase);
}

bool WordSpeech::play(const QString& path)
{
    try {
        player_.Play(path);
        return true;
    } catch (const Failure& f) {
        // A box at every press of the same tile would keep the child from
        // ever moving it.
        if (!reported_.contains(path) && report_) {
            reported_.insert(path);
            report_(f.message());
        }
        return false;
    }
}

void WordSpeech::SpeakTile(const QString& text)
{
    const QString path = files::resolveFile(TileSoundFile(folders_.ProgramFolder, text));
    if (!path.isEmpty())
        play(path);
}

void WordSpeech::PlayWordFile(const QString& fileBase, bool wait)
{
    const QString path = WordSoundFile(folders_.GameFolder, fileBase);
    if (path.isEmpty() || !play(path))
        return;
    if (wait)
        player_.WaitWhilePlaying();
}

void WordSpeech::SpeakParts(const QStringList& parts, const std::function<void(int, bool)>& around)
{
    for (int i = 1; i <= int(parts.size()); ++i) {
        if (around)
            around(i, true);
        SpeakTile(parts[i - 1]);
        if (s_.LowSpeedS)
            sleeper_.sleep(kSlowPartMs);
        player_.WaitWhilePlaying();
        if (around)
            around(i, false);
    }
}

}  // namespace zk
