#pragma once

#include <QString>
#include <QStringList>

// Keeping the password a connection string carried out of what the program shows, however the
// text is malformed: the parts are found in the text itself, never taken from libpq's reading of
// it (which may cut a password at an "@" or "/", or read its second word as a keyword).
namespace db {

// What in the text may be a password: a URI's user information after its first ':' (up to the
// last '@' of the text, whatever stands before it: "postgresql:/", "postgresql//", a misspelt
// scheme; all of it after a scheme without "//"), and what follows each "password=" up to the
// next keyword ("word="), '&' or the end (up to the closing quote when it is quoted).
QStringList passwordsIn(const QString& text);

// The text with each password written as "***", and each part of one (split where libpq splits
// a text: blanks, quotes and the signs of a URI; percent-decoded too) wherever it stands alone.
QString withPasswordsHidden(QString text, const QStringList& passwords);

}  // namespace db
