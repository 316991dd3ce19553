#include <cstdio>

int main() {
    std::puts("Zevoruro 2: the window and the show are not there yet.");
    return 0;
}
