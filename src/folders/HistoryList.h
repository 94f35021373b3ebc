#pragma once
// The 20 most recent folders, names relative to the program folder; entry 0 is
// the most recent, an empty entry is free.
#include <QString>
#include <array>

namespace zk {

class HistoryList {
public:
    static constexpr int Size = 20;

    const QString& at(int i) const { return entries_[i]; }
    void set(int i, const QString& name) { entries_[i] = name; }
    const std::array<QString, Size>& entries() const { return entries_; }

private:
    std::array<QString, Size> entries_;
};

}  // namespace zk
