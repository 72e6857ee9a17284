#include "app/run.h"

#include <gtest/gtest.h>

namespace {

// An input that cannot be read ends the run's record as an input that ended.
TEST(RunEnd, FollowsHowTheDialogueEnded) {
  const struct {
    DialogueEnd dialogue;
    RunEnd run;
  } cases[] = {
      {DialogueEnd::answered, RunEnd::finished},
      {DialogueEnd::interrupted, RunEnd::interrupted},
      {DialogueEnd::input_ended, RunEnd::input_ended},
      {DialogueEnd::unreadable, RunEnd::input_ended},
  };
  for (const auto& c : cases)
    EXPECT_EQ(run_end(c.dialogue), c.run) << static_cast<int>(c.dialogue);
}

}  // namespace
