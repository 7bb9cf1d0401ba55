// The run bookkeeping on its own: tickets, a replaced project, the stop of
// optimizer runs, progress and deliveries on the GUI thread.
#include <QSignalSpy>

#include <stdexcept>
#include <thread>

#include "StoreFixture.h"
#include "app/store/RunBook.h"

namespace hlm::app::test {
namespace {

using Kind = RunBook::Kind;

// Drives a RunBook over scripted services whose recorded optimizer calls expose the stop token and
// the progress callback, so a test can play the engine's part. A run starts with begin, which
// hands out a ticket; optimize passes an optimizer run to the services, and end closes it. The
// tests follow how later begins, a stop or a new generation change what the book answers for a
// ticket. Progress and deliveries come through the event loop, so those tests wait or process
// events before they check.
struct Book {
    ScriptedServices* services = nullptr;
    std::unique_ptr<RunBook> book;
};

Book makeBook() {
    auto services = std::make_unique<ScriptedServices>();
    // The raw pointer has to be taken before the move below, which leaves the local unique_ptr
    // null. It lets tests reach the services after the book has taken ownership.
    Book b{.services = services.get(), .book = nullptr};
    b.book = std::make_unique<RunBook>(std::move(services));
    return b;
}

TEST(RunBook, TicketsTellStaleLatestAndActiveRuns) {
    Book b = makeBook();
    RunBook& book = *b.book;
    EXPECT_FALSE(book.hasActiveRuns());
    const RunBook::Ticket analysis = book.begin(Kind::Analysis);
    const RunBook::Ticket optimizer = book.begin(Kind::Optimizer);
    book.optimize(optimizer, {}, [](std::int64_t, std::int64_t) {});
    EXPECT_FALSE(book.isLatest(analysis));
    EXPECT_TRUE(book.isLatest(optimizer));
    EXPECT_FALSE(book.end(analysis)) << "only the latest optimizer run takes its progress along";
    EXPECT_TRUE(book.hasActiveRuns());

    const std::uint64_t before = book.generation();
    // Tickets begun before this call turn stale, and those begun after it do not. Being stale does
    // not end a run: the optimizer ticket is still open and still the latest optimizer run, so end
    // returns true for it at the bottom.
    book.newGeneration();
    EXPECT_NE(book.generation(), before);
    EXPECT_TRUE(book.isStale(optimizer));
    EXPECT_TRUE(b.services->optimizations.front().stop.stop_requested()) << "a replaced project stops the engine";
    EXPECT_FALSE(book.isStale(book.begin(Kind::MultiStage)));
    EXPECT_TRUE(book.end(optimizer));
}

TEST(RunBook, StopEndsOptimizerRunsOnlyAndLetsAStageInProgressFinish) {
    Book b = makeBook();
    RunBook& book = *b.book;
    const RunBook::Ticket analysis = book.begin(Kind::Analysis);
    const RunBook::Ticket allStages = book.begin(Kind::Optimizer);
    // Marks this run so that a stop leaves its engine alone. Both optimizer runs count as stopped
    // afterwards, but only the unmarked one has its stop token triggered.
    book.finishStageOnStop(allStages);
    book.optimize(allStages, {}, [](std::int64_t, std::int64_t) {});
    const RunBook::Ticket single = book.begin(Kind::Optimizer);
    book.optimize(single, {}, [](std::int64_t, std::int64_t) {});
    EXPECT_FALSE(book.wasStopped(single));

    EXPECT_TRUE(book.stopOptimizers());
    EXPECT_TRUE(book.wasStopped(allStages));
    EXPECT_TRUE(book.wasStopped(single));
    EXPECT_FALSE(b.services->optimizations[0].stop.stop_requested()) << "the stage under way runs to its end";
    EXPECT_TRUE(b.services->optimizations[1].stop.stop_requested());
    EXPECT_FALSE(book.stopOptimizers()) << "nothing left to stop";
    EXPECT_TRUE(book.hasActiveRuns()) << "the analysis goes on";
    book.end(analysis);
    // Neither optimizer run was ended here, yet nothing is active: a stopped run no longer counts,
    // even while its engine is still working.
    EXPECT_FALSE(book.hasActiveRuns());
    // A stop is not a change of project, so the ticket's generation still matches.
    EXPECT_FALSE(book.isStale(single));
}

// Sequences of run starts, ends and stops, and what the book says after each
// end: whether the ended run was the latest optimizer run (only that one clears
// the progress shown), and whether any run is still active.
TEST(RunBook, EndTellsTheLatestOptimizerRunOnceWhateverTheOrder) {
    // One action and what the book must answer after it. Tickets are appended as runs begin, so
    // Begin steps have to be numbered 0, 1 and so on in order; the run index is read for End only.
    struct Step {
        enum Op { Begin, End, Stop } op;
        int run;  //!< index into the tickets begun so far
        Kind kind = Kind::Optimizer;
        bool endedLatestOptimizer = false;  //!< for End: what end() returns
        bool activeAfter = false;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Being the latest is settled by begin and is not handed back. In "older ended after the
    // newer", ending run 1 returns true while run 0 is still active; ending run 0 then returns
    // false, although it is the only run left.
    const std::vector<Case> cases = {
        {"older optimizer run ended while a newer one is the latest",
         {{Step::Begin, 0}, {Step::Begin, 1}, {Step::End, 0, Kind::Optimizer, false, true},
          {Step::End, 1, Kind::Optimizer, true, false}}},
        {"older ended after the newer",
         {{Step::Begin, 0}, {Step::Begin, 1}, {Step::End, 1, Kind::Optimizer, true, true},
          {Step::End, 0, Kind::Optimizer, false, false}}},
        {"one run ended twice",
         {{Step::Begin, 0}, {Step::End, 0, Kind::Optimizer, true, false},
          {Step::End, 0, Kind::Optimizer, false, false}}},
        {"latest optimizer run behind a newer analysis",
         {{Step::Begin, 0}, {Step::Begin, 1, Kind::Analysis}, {Step::End, 0, Kind::Optimizer, true, true},
          {Step::End, 1, Kind::Analysis, false, false}}},
        {"an analysis never ends the optimizer run",
         {{Step::Begin, 0, Kind::Analysis}, {Step::End, 0, Kind::Analysis, false, false}}},
        {"stopped run whose engine returns after a newer run began",
         {{Step::Begin, 0}, {Step::Stop, 0, Kind::Optimizer, false, false}, {Step::Begin, 1},
          {Step::End, 0, Kind::Optimizer, false, true}, {Step::End, 1, Kind::Optimizer, true, false}}},
        {"stopped latest run ends once its engine returns",
         {{Step::Begin, 0}, {Step::Stop, 0, Kind::Optimizer, false, false},
          {Step::End, 0, Kind::Optimizer, true, false}, {Step::End, 0, Kind::Optimizer, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh book for each row, so no ticket or active run carries over from the row before.
        Book b = makeBook();
        RunBook& book = *b.book;
        std::vector<RunBook::Ticket> tickets;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            const Step& s = c.steps[i];
            switch (s.op) {
                case Step::Begin:
                    tickets.push_back(book.begin(s.kind));
                    // Goes on to the next step and so skips the activeAfter check below. Begin
                    // rows leave that field at false, which would not hold for a run that has just
                    // begun.
                    continue;
                case Step::End:
                    EXPECT_EQ(book.end(tickets.at(static_cast<std::size_t>(s.run))), s.endedLatestOptimizer);
                    EXPECT_TRUE(book.wasStopped(tickets.at(static_cast<std::size_t>(s.run))))
                        << "an ended run counts as stopped";
                    break;
                case Step::Stop:
                    book.stopOptimizers();
                    break;
            }
            EXPECT_EQ(book.hasActiveRuns(), s.activeAfter);
        }
    }
    Book b = makeBook();
    EXPECT_FALSE(b.book->end(RunBook::Ticket{.id = 42})) << "a ticket never handed out ends nothing";
}

TEST(RunBook, ProgressReachesTheGuiThreadForTheLatestOptimizerRunUntilItStops) {
    Book b = makeBook();
    RunBook& book = *b.book;
    std::vector<std::pair<int, std::int64_t>> received;
    const RunBook::Ticket first = book.begin(Kind::Optimizer);
    book.optimize(first, {}, [&](std::int64_t done, std::int64_t) { received.emplace_back(1, done); });
    const RunBook::Ticket second = book.begin(Kind::Optimizer);
    book.optimize(second, {}, [&](std::int64_t done, std::int64_t) { received.emplace_back(2, done); });

    // Reports from a second thread, as an engine would. The join makes sure the report has been
    // made before the test goes on; the callback itself still has to come through this thread's
    // event loop.
    const auto reportFromWorker = [&](std::size_t call, std::int64_t done) {
        std::thread worker([&] { b.services->optimizations[call].progress(done, 100); });
        worker.join();
    };
    reportFromWorker(0, 10);
    reportFromWorker(1, 20);
    ASSERT_TRUE(waitFor([&] { return !received.empty(); }));
    // The wait ends at the first arrival. Handling the remaining events gives a wrongly forwarded
    // 10 from the older run the chance to show up before the comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(received, (std::vector<std::pair<int, std::int64_t>>{{2, 20}})) << "the older run's progress is dropped";

    book.stopOptimizers();
    reportFromWorker(1, 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(received.size(), 1u) << "a stopped run reports no more progress";
    (void)second;
}

TEST(RunBook, DeliversAValueOrTheFailureOnTheGuiThread) {
    Book b = makeBook();
    std::promise<int> ok;
    std::promise<int> failing;
    // An empty optional means nothing has been delivered yet, which keeps that state apart from a
    // delivered failure, whose own value is empty.
    std::optional<Delivered<int>> value;
    std::optional<Delivered<int>> failure;
    b.book->deliver(ok.get_future(), [&](Delivered<int> d) { value = std::move(d); });
    b.book->deliver(failing.get_future(), [&](Delivered<int> d) { failure = std::move(d); });
    // The promises are settled only after deliver has taken the futures, so it has to cope with
    // results that are not ready yet.
    ok.set_value(7);
    failing.set_exception(std::make_exception_ptr(std::runtime_error("engine failed")));
    // Both callbacks write to locals of this test, so both must have run before it returns.
    // Waiting also keeps the event loop turning, which brings them to this thread.
    ASSERT_TRUE(waitFor([&] { return value && failure; }));
    EXPECT_EQ(value->value, 7);
    EXPECT_FALSE(failure->value.has_value());
    EXPECT_EQ(failure->error, QStringLiteral("engine failed"));
}

}  // namespace
}  // namespace hlm::app::test
