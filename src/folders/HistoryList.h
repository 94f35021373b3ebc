// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The 20 most recent folders, names relative to the program folder; entry 0 is
// the most recent, an empty entry is free.
#include <QString>
#include <QStringList>
#include <array>

namespace zk {

class HistoryList {
public:
    static constexpr int Size = 20;

    const QString& at(int i) const { return entries_[i]; }
    void set(int i, const QString& name) { entries_[i] = name; }
    const std::array<QString, Size>& entries() const { return entries_; }

    // The folders played since the history was last stored, least recent
    // first, each once (AddToHistory notes them): a save puts them at the
    // front of the history another copy may have stored meanwhile.
    const QStringList& unsaved() const { return unsaved_; }
    void noteUnsaved(const QString& name) { unsaved_.append(name); }
    void dropUnsaved(qsizetype i) { unsaved_.removeAt(i); }
    void forgetUnsaved() { unsaved_.clear(); }

private:
    std::array<QString, Size> entries_;
    QStringList unsaved_;
};

}  // namespace zk
