#ifndef RENUMBER_QUESTIONS_COUNT_QUESTION_H_
#define RENUMBER_QUESTIONS_COUNT_QUESTION_H_

#include <cstdint>
#include <optional>
#include <string>

#include "questions/answer_source.h"
#include "questions/dialogue_streams.h"
#include "renaming/folder_view.h"

/// Whether `count` files of a set name far more than the `there` of them
/// that the folder holds: 100 or more that are not there, and more than are.
bool far_past_the_folder(std::int64_t count, std::int64_t there);

/// The count of `set` ("the flat set", "subtask 2") to rename by, `set_no`
/// in `files`. Where `answers` are typed at a terminal, nothing is typed
/// after `count` on its line, and it is far past the folder, asks on
/// streams.err whether it is meant, saying how many of its files are there:
/// the same count typed again goes ahead, another is taken in its place and
/// checked the same way. Nothing when the input ended.
std::optional<std::int32_t> settled_count(const DialogueStreams& streams,
                                          const AnswerSource& answers, const std::string& set,
                                          std::int64_t set_no, std::int32_t count,
                                          const FolderView& files);

#endif  // RENUMBER_QUESTIONS_COUNT_QUESTION_H_
