// Sentences for the failure kinds. Each is the source text "%1" told apart by a disambiguation: untranslated it is
// the English description itself, so English never changes; a translation puts its sentence around the %1.
#include "app/failure_texts.h"

#include <QCoreApplication>

namespace deckwright {

namespace {

// Every case shares the source text "%1", so the disambiguation alone keeps the kinds apart as
// separate entries for translators.
QString Sentence(FailureKind kind) {
    switch (kind) {
    case FailureKind::NotAPresentation:
        return QCoreApplication::translate("FailureKind", "%1", "not a presentation");
    case FailureKind::Damaged:
        return QCoreApplication::translate("FailureKind", "%1", "damaged");
    case FailureKind::Encrypted:
        return QCoreApplication::translate("FailureKind", "%1", "password-protected");
    case FailureKind::TooOld:
        return QCoreApplication::translate("FailureKind", "%1", "PowerPoint 95 or older");
    case FailureKind::TooLarge:
        return QCoreApplication::translate("FailureKind", "%1", "past a reading limit");
    case FailureKind::NoSlides:
        return QCoreApplication::translate("FailureKind", "%1", "no slides");
    case FailureKind::MissingSlide:
        return QCoreApplication::translate("FailureKind", "%1", "the slide asked for is missing");
    case FailureKind::NotOpen:
        return QCoreApplication::translate("FailureKind", "%1", "presentation not open");
    case FailureKind::SourceChanged:
        return QCoreApplication::translate("FailureKind", "%1", "the file changed while being read or copied");
    case FailureKind::NameRefused:
        return QCoreApplication::translate("FailureKind", "%1", "name refused by the output folder");
    case FailureKind::PathTooLong:
        return QCoreApplication::translate("FailureKind", "%1", "path too long");
    case FailureKind::Io:
        return QCoreApplication::translate("FailureKind", "%1", "read or write refused by the system");
    case FailureKind::NoSpace:
        return QCoreApplication::translate("FailureKind", "%1", "disk full");
    case FailureKind::TooManyFiles:
        return QCoreApplication::translate("FailureKind", "%1", "too many open files");
    case FailureKind::OutOfMemory:
        return QCoreApplication::translate("FailureKind", "%1", "out of memory");
    case FailureKind::Cancelled:
        return QCoreApplication::translate("FailureKind", "%1", "cancelled");
    case FailureKind::Unexpected:
        return QCoreApplication::translate("FailureKind", "%1", "unexpected");
    }
    // Reached only for a value outside the listed kinds; "%1" then shows the description
    // unchanged.
    return QStringLiteral("%1");
}

} // namespace

// The description fills %1. For example, if Damaged is translated as "Damaged file: %1" and the
// description is "bad zip", the result is "Damaged file: bad zip".
QString FailureText(const Failure& failure) {
    return Sentence(failure.kind).arg(QString::fromStdString(failure.description));
}

// Only the first recorded problem is shown; an outcome with no problems gives an empty QString.
QString FirstCauseText(const FileOutcome& outcome) {
    return outcome.problems.empty() ? QString() : FailureText(outcome.problems.front().failure);
}

} // namespace deckwright
