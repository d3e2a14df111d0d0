// What the user sees of the set-up screen, compared pixel for pixel with the
// pictures that the drawing table and the prompts give.
#include "tests/nimet/nimet_support.h"

namespace vartola::testing {
namespace {

using NimetScreen = NimetRun;

const Screen::Page kBlankPage{};

// Each snapshot is taken between two counted frames, so the test also fixes the order: frame 1 is
// the mode change, frame 2 the finished table with its prompt.
TEST_F(NimetScreen, FirstPictureIsTheWholeTableWithThePromptForPlayer1) {
  const RunResult run = Run("frames 1\nsnap blank\nframes 1\nsnap first\nend\n");
  EXPECT_EQ(run.log, "start nimet\nstopped end\n");
  // The mode change shows an empty page; nothing of the drawing is seen
  // until the prompt is presented.
  EXPECT_EQ(SnapshotDifference(Snap("blank"), kBlankPage), "");
  // SnapshotDifference gives an empty string when the pictures agree; otherwise its text appears
  // in the failure.
  EXPECT_EQ(SnapshotDifference(Snap("first"), SetUpPicture().NamePrompt(1).page()), "");
}

// The letters are sent raw, without Typed and before any frame. By the third frame the green strip
// is there but empty, and a later x gives "X", not "ABCX".
TEST_F(NimetScreen, KeysPressedBeforeTheTableAreLost) {
  const RunResult run =
      Run("text abc\nframes 3\nsnap row\n" + Typed("text x") + "frames 1\nsnap x\nend\n");
  EXPECT_EQ(SnapshotDifference(Snap("row"), SetUpPicture().NamePrompt(1).Typing(1, "").page()), "");
  EXPECT_EQ(SnapshotDifference(Snap("x"), SetUpPicture().NamePrompt(1).Typing(1, "X").page()), "");
}

// After the empty name the first snapshot comes one frame later, when the prompt is back but the
// green strip is not yet drawn; after "cpu" two frames pass, so the strip shows the kept name.
TEST_F(NimetScreen, Player1CannotLeaveTheNameEmptyOrBeCpu) {
  const RunResult run =
      Run(kPromptShown + "key ENTER\nframes 1\nsnap empty\n" + Typed("text cpu") +
          "key ENTER\nframes 2\nsnap cpu\n" + HumanPlayer("x") + ComputerPlayers(2));
  // The prompt comes again, with nothing else changed.
  EXPECT_EQ(SnapshotDifference(Snap("empty"), SetUpPicture().NamePrompt(1).page()), "");
  EXPECT_EQ(SnapshotDifference(Snap("cpu"), SetUpPicture().NamePrompt(1).Typing(1, "CPU").page()),
            "");
  // The buffer was kept: the x was added to CPU.
  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained);
  EXPECT_EQ(PlayerLines().at(0), "\"CPUX\"");
}

TEST_F(NimetScreen, SameNameInSmallLettersIsRefusedAndLeftInTheField) {
  const RunResult run =
      Run(kPromptShown + HumanPlayer("MATTI", "LEFT LEFT LEFT LEFT") + Typed("text matti") +
          "key ENTER\nframes 2\nsnap refused\n" +
          "polls 5\nsnap still\nkey SPACE\nframes 1\nsnap again\n" + Typed("key BACKSPACE") +
          Typed("text 2") + Typed("key ENTER") + Typed("key ENTER") + ComputerPlayers(3));
  SetUpPicture refused;
  // Message clears the whole box before it writes, so the last message called is the one the
  // picture shows. The byte 8E is the capital Ä of the DOS code page.
  refused.Done(1, "MATTI", "SUOMI")
      .Typing(2, "MATTI")
      .Message("EI VOI LUODA KAHTA PELAAJAA", "SAMALLA NIMELL\x8E.");
  EXPECT_EQ(SnapshotDifference(Snap("refused"), refused.page()), "");
  EXPECT_EQ(SnapshotDifference(Snap("still"), refused.page()), "");
  SetUpPicture again;
  again.Done(1, "MATTI", "SUOMI").Typing(2, "MATTI").NamePrompt(2);
  EXPECT_EQ(SnapshotDifference(Snap("again"), again.page()), "");

  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained);
  const auto lines = PlayerLines();
  // Asserted before the indexing below, which is unchecked. Player n's name is at 2(n - 1), so
  // player 2's is lines[2].
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "\"MATTI\"");
  EXPECT_EQ(lines[2], "\"MATT2\"");
}

// Player 1 takes a country without choosing, so his row shows ARVO, not the country drawn. Row 2
// keeps its green strip while the notice waits and turns to the done state only after the key.
TEST_F(NimetScreen, SmallCpuMakesAComputerPlayerAfterTheNoticeAndAKey) {
  // The script stops at player 3's prompt, so this run has no players file to check.
  const RunResult run = Run(kPromptShown + HumanPlayer("a") + Typed("text cpu") +
                            "frames 1\nsnap typed\nkey ENTER\nframes 1\nsnap notice\n" +
                            "polls 5\nsnap still\nkey SPACE\nframes 2\nsnap next\nend\n");
  SetUpPicture typed;
  typed.Done(1, "A", "ARVO").Typing(2, "CPU").NamePrompt(2);
  EXPECT_EQ(SnapshotDifference(Snap("typed"), typed.page()), "");
  SetUpPicture notice;
  notice.Done(1, "A", "ARVO").Typing(2, "CPU").Message("PELAAJA 2 ON NYT CPU.");
  EXPECT_EQ(SnapshotDifference(Snap("notice"), notice.page()), "");
  EXPECT_EQ(SnapshotDifference(Snap("still"), notice.page()), "");
  SetUpPicture next;
  next.Done(1, "A", "ARVO").Done(2, "CPU", "ARVO").NamePrompt(3);
  EXPECT_EQ(SnapshotDifference(Snap("next"), next.page()), "");
}

}  // namespace
}  // namespace vartola::testing
