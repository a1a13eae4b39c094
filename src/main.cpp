// The desktop shell: real platform services, then the application entry.
#include <cstdio>

int main() {
    std::puts("Varento Slots: the shell is being built.");
    return 0;
}
