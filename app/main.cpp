#include <cstdio>

int main() {
    std::puts("Quavera");
    return 0;
}
