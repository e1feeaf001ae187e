// Compiles with the readers' include folders: the base is theirs to use.
#include "base/result.h"
#include "formats/presentation.h"

int main() {
    return deckwright::NotAPresentation().kind == deckwright::FailureKind::NotAPresentation ? 0 : 1;
}
