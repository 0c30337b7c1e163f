/* Declaration helpers shared by every public header of libbrelmox. */
#ifndef BRELMOX_API_H
#define BRELMOX_API_H

#ifdef __cplusplus
#define QV_BEGIN_DECLS extern "C" {
#define QV_END_DECLS }
#else
#define QV_BEGIN_DECLS
#define QV_END_DECLS
#endif

/* Marks a function exported from libbrelmox.so; everything else is hidden. */
#if defined(__GNUC__)
#define QV_API __attribute__((visibility("default")))
#else
#define QV_API
#endif

#endif /* BRELMOX_API_H */
