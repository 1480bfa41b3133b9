// The headless client. It grows with the project: each layer that lands adds its step here.
#include <cstdio>

int main() {
    std::puts("client: no layer has landed yet");
    return 0;
}
