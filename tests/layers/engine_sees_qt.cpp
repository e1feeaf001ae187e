// Must not compile with the engine's include folders: the engine knows nothing of Qt.
#include <QString>

int main() {
    return 0;
}
