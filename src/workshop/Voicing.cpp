// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workshop/Voicing.h"

#include "platform/Speech.h"

namespace zk {

bool CanBeVoiced(const RecordingItem& item)
{
    switch (item.kind) {
    case RecordingKind::Picture:
    case RecordingKind::Word:
    case RecordingKind::Letter:
    case RecordingKind::Syllable:
        return item.missing() && !item.said.isEmpty();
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

QString VoiceItem(SpeechMaker& maker, const RecordingItem& item)
{
    const SpeechResult speech = maker.say(UtteranceFor(item));
    if (!speech.ok())
        return speech.failure.isEmpty() ? QStringLiteral("Синтезатор речи ничего не сказал") : speech.failure;
    return SaveRecording(item, MadeSpeechWav(speech.samples));
}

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

QString VoicingReport::summary() const
{
    QString text = stopped ? QStringLiteral("Остановлено: озвучено %1 из %2.").arg(voiced).arg(total)
                           : QStringLiteral("Озвучено %1 из %2.").arg(voiced).arg(total);
    if (!failures.isEmpty())
        text += u' ' + failures.join(u' ');
    return text;
}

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
        const QString failure = VoiceItem(maker, row);
        if (failure.isEmpty())
            ++report.voiced;
        else if (!report.failures.contains(failure))
            report.failures << failure;
        ++done;
        if (progress)
            progress(done, row.title);
    }
    return report;
}

}  // namespace zk
