// SPDX-FileCopyrightText: 2026 Zorilka developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// An operation that cannot go on (a failed write, an unparsable number, an
// undecodable picture) throws Failure. The handler that started the operation
// catches it at its edge and shows the message in an error box; the program
// then goes on. Core code never shows anything itself.
#include <QString>
#include <exception>

namespace zk {

class Failure : public std::exception {
public:
    explicit Failure(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// "'abc' is not a valid integer value"
[[noreturn]] void throwNotInteger(const QString& text);
// "Unable to write to /path/sys.ini"
[[noreturn]] void throwUnableToWrite(const QString& path);

// Parses a decimal integer as the settings files store it (optional sign,
// surrounding blanks allowed). Throws Failure with the conversion text.
int parseInteger(const QString& text);
// Same rule, no throw.
bool tryParseInteger(const QString& text, int* value);

}  // namespace zk
