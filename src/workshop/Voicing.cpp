// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/Voicing.h"

#include "platform/Speech.h"

#include <algorithm>

namespace zk {

// Only these four kinds qualify, and only while the row lacks a recording and has a non-empty
// said; by short-circuit, UtteranceFor is built only then, and its trimmed text must still hold
// something.
bool CanBeVoiced(const RecordingItem& item)
{
    switch (item.kind) {
    case RecordingKind::Picture:
    case RecordingKind::Word:
    case RecordingKind::Letter:
    case RecordingKind::Syllable:
        // A name of blanks or emoji alone leaves nothing to say.
        return item.missing() && !item.said.isEmpty() && !UtteranceFor(item).text.trimmed().isEmpty();
    case RecordingKind::Signal:
    case RecordingKind::Praise:
        break;
    }
    return false;
}

QList<RecordingItem> LackingVoices(const QList<RecordingItem>& items)
{
    QList<RecordingItem> rows;
    for (const RecordingItem& item : items) {
        if (CanBeVoiced(item))
            rows << item;
    }
    return rows;
}

// A letter is said from the first character of said only, an empty said giving a null QChar; every
// other kind but Syllable, Signal and Praise included, goes to WordUtterance.
Utterance UtteranceFor(const RecordingItem& item)
{
    switch (item.kind) {
    case RecordingKind::Letter:
        return LetterUtterance(item.said.isEmpty() ? QChar() : item.said[0]);
    case RecordingKind::Syllable:
        return SyllableUtterance(item.said);
    default:
        return WordUtterance(item.said);
    }
}

// Each character UnspokenCharacters returns is quoted alone: odd characters "7Z" give «7», «Z».
QString VoicingNote(const RecordingItem& item)
{
    if (item.kind != RecordingKind::Picture && item.kind != RecordingKind::Word)
        return {};
    const QString odd = UnspokenCharacters(item.said);
    if (odd.isEmpty())
        return {};
    QStringList quoted;
    for (QChar c : odd)
        quoted << QStringLiteral("«%1»").arg(c);
    return quoted.join(QStringLiteral(", "));
}

// A missing row shows the note only when CanBeVoiced holds; for a present one the common folder is
// tested before the synthesizer's mark, so such a sound reads "есть (из общей папки)" whatever
// made it.
QString RecordingStateText(const RecordingItem& item)
{
    const QString note = VoicingNote(item);
    if (item.missing()) {
        if (note.isEmpty() || !CanBeVoiced(item))
            return QStringLiteral("нет записи");
        return QStringLiteral("нет записи; синтезатор прочтёт %1 по-своему").arg(note);
    }
    if (item.fromCommonFolder)
        return QStringLiteral("есть (из общей папки)");
    if (item.madeBySpeech) {
        if (note.isEmpty())
            return kMadeBySpeechText;
        return kMadeBySpeechText + QStringLiteral(": %1 прочитано по-своему").arg(note);
    }
    return QStringLiteral("есть");
}

namespace {

// A blank failure text from the synthesizer is replaced by a fixed sentence, which then fills both
// values given to SaveFailure.
SaveFailure voice(SpeechMaker& maker, const RecordingItem& item)
{
    const SpeechResult speech = maker.say(UtteranceFor(item));
    if (!speech.ok()) {
        const QString why = speech.failure.isEmpty() ? QStringLiteral("Синтезатор речи ничего не сказал") : speech.failure;
        return {why, why};
    }
    return TrySaveRecording(item, MadeSpeechWav(speech.samples));
}

}  // namespace

// Only the message is returned; the cause that VoiceRows groups by is dropped.
QString VoiceItem(SpeechMaker& maker, const RecordingItem& item) { return voice(maker, item).message; }

// The title must equal pictureName exactly, letter case included, before CanBeVoiced drops the
// rows that have a recording.
QList<RecordingItem> RowsToVoiceAfterRename(const QList<RecordingItem>& items, const QString& pictureName)
{
    QList<RecordingItem> rows;
    for (const RecordingItem& item : items) {
        if ((item.kind == RecordingKind::Picture || item.kind == RecordingKind::Word) && item.title == pictureName
            && CanBeVoiced(item))
            rows << item;
    }
    return rows;
}

int VoicingReport::failed() const
{
    int n = 0;
    for (const VoicingFailure& f : failures)
        n += int(f.titles.size());
    return n;
}

QString VoicingReport::summary() const
{
    // A full disk refuses every row alike: a thousand rows make one cause,
    // named once with the first few titles.
    constexpr int kCausesShown = 3;
    // Example: four causes holding 2, 2, 2 and 1 titles show the first three, told reaches 6 of 7
    // failed, and the rest reads "другие причины (ещё 1)"; a cause with 8 titles lists five and
    // adds "и ещё 3".
    constexpr int kTitlesShown = 5;
    QString text = stopped ? QStringLiteral("Остановлено: озвучено %1 из %2.").arg(voiced).arg(total)
                           : QStringLiteral("Озвучено %1 из %2.").arg(voiced).arg(total);
    if (failures.isEmpty())
        return text;
    QStringList causes;
    int told = 0;
    for (const VoicingFailure& f : failures.mid(0, kCausesShown)) {
        QString titles = f.titles.mid(0, kTitlesShown).join(QStringLiteral(", "));
        if (f.titles.size() > kTitlesShown)
            titles += QStringLiteral(" и ещё %1").arg(f.titles.size() - kTitlesShown);
        causes << QStringLiteral("%1 (%2)").arg(f.cause, titles);
        told += int(f.titles.size());
    }
    if (told < failed())
        causes << QStringLiteral("другие причины (ещё %1)").arg(failed() - told);
    return text + QStringLiteral(" Не озвучено %1: ").arg(failed()) + causes.join(QStringLiteral("; ")) + u'.';
}

// stop is read before each row, so a row under way always finishes, and a stop set after the last
// row leaves stopped false. An empty list gives total 0 and no progress calls.
VoicingReport VoiceRows(SpeechMaker& maker, const QList<RecordingItem>& rows, const std::atomic<bool>& stop,
                        const std::function<void(int done, const QString& title)>& progress)
{
    VoicingReport report;
    report.total = int(rows.size());
    int done = 0;
    for (const RecordingItem& row : rows) {
        if (stop.load()) {
            report.stopped = true;
            break;
        }
        const SaveFailure failure = voice(maker, row);
        if (!failure.failed()) {
            ++report.voiced;
        } else {
            // Failures group by exact cause text; a new cause is appended at the end, so the
            // report keeps causes in the order first met.
            auto same = std::find_if(report.failures.begin(), report.failures.end(),
                                     [&failure](const VoicingFailure& f) { return f.cause == failure.cause; });
            if (same == report.failures.end())
                same = report.failures.insert(report.failures.end(), {failure.cause, {}});
            same->titles << row.title;
        }
        ++done;
        if (progress)
            progress(done, row.title);
    }
    return report;
}

}  // namespace zk
