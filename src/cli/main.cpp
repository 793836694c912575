#include <cstdio>

int main()
{
    std::puts("gyrelle-cli: no commands yet.");
    return 0;
}
