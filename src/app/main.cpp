#include <cstdio>

int main()
{
    std::puts("gyrelle: the editor has no window yet.");
    return 0;
}
