#ifndef RENUMBER_APP_USAGE_H_
#define RENUMBER_APP_USAGE_H_

/// What --help shows: what the tool does and where, its questions, its
/// options and its exit statuses. Ends with a line end.
const char* usage_text();

/// What --version shows, such as "renumber 1.0.0", with a line end.
const char* version_text();

#endif  // RENUMBER_APP_USAGE_H_
