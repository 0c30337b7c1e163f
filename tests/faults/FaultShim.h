/* Fault injection at the operating-system edge: the shim replaces open, openat,
 * fopen, write, rename, fsync, fdatasync, close, unlink, socket, connect, send
 * and recv with versions that pass every call through to the real function,
 * except the Nth call (counting from the arming) of the selected functions, or
 * a run of calls from the Nth on, which fails with an errno as the system
 * would give it. It also replaces kill, which never fails: it calls the hook
 * a test set (brelmox_fault_on_kill) before the real function.
 *
 * Two ways in:
 *   - linked into a test program (FaultShim.cpp among its sources): its
 *     definitions come before the sanitizer runtime's, and the real functions
 *     are reached with dlsym(RTLD_NEXT) (through the sanitizer's interceptors);
 *     the test arms and disarms with the functions below;
 *   - as the preload library libbrelmox_faults.so (LD_PRELOAD; with ASan,
 *     LD_PRELOAD=<libasan.so>:libbrelmox_faults.so), armed from the
 *     environment: BRELMOX_FAULT="write,fsync:3" fails the third write or
 *     fsync of the process ("*" selects every file function, "net" the socket
 *     functions). */
#ifndef BRELMOX_TESTS_FAULTS_FAULTSHIM_H
#define BRELMOX_TESTS_FAULTS_FAULTSHIM_H

#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Counts calls (of the calling thread) of the functions named in the comma-separated list
 * from now on and fails call number n (1-based). A previous arming is replaced. */
void brelmox_fault_arm(const char *functions, long n);
/* The same, failing count calls in a row from call number n on (a fault, then
 * the same fault again on the steps that follow it). */
void brelmox_fault_arm_run(const char *functions, long n, long count);
/* Stops counting; every call passes through again. */
void brelmox_fault_disarm(void);
/* Calls of the selected functions counted since the arming. */
long brelmox_fault_calls(void);
/* 1 when the armed fault has fired (the Nth call happened), else 0. */
int brelmox_fault_fired(void);
/* The name of the function the fault hit, or "" before it fired. */
const char *brelmox_fault_where(void);
/* From now on every kill (of any thread) first calls fn(pid, arg) with the pid
 * it was given; a null fn stops that. It stands for what another process does
 * between a check of a PID and the caller's next step. */
void brelmox_fault_on_kill(void (*fn)(pid_t pid, void *arg), void *arg);

#ifdef __cplusplus
}
#endif

#endif
