/* A plain C program that uses the installed library: it includes the umbrella
   header, calls QV_EnvironmentCheck and compares the result with the code
   given as its argument. */
#include <brelmox/brelmox.h>

#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
    int expected = argc > 1 ? atoi(argv[1]) : QV_OK;
    int rc = QV_EnvironmentCheck();
    printf("QV_EnvironmentCheck() = %d, expected %d\n", rc, expected);
    return rc == expected ? 0 : 1;
}
