#ifndef RENUMBER_PLATFORM_CONSOLE_H_
#define RENUMBER_PLATFORM_CONSOLE_H_

/// Whether this system's tools take "/?" for help, as those of Windows do.
bool takes_slash_help();

#endif  // RENUMBER_PLATFORM_CONSOLE_H_
