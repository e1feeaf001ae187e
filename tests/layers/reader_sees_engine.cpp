// Must not compile with the readers' include folders: the engine is above them.
#include "engine/file_copy.h"

int main() {
    return 0;
}
