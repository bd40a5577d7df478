#include "CollectionFixture.h"

#include "service/collection/ColSnapshot.h"

#include <QTemporaryDir>
#include <atomic>
#include <thread>

namespace col_snapshot_test {

class ColSnapshotTest : public CollectionTest { };

// Workers read the collection row through the one snapshot cache on connections of their own
// while another thread does the same on its own: each always gets its own collection's row.
TEST_F(ColSnapshotTest, ThreadsOnConnectionsOfTheirOwnEachGetTheirOwnRow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::atomic_int opened { 0 };
    std::atomic_int wrong { 0 };
    std::atomic_int ready { 0 };
    const auto reader = [&](int which) {
        ResultOf<std::unique_ptr<DbService>> db
            = DbService::open(folder.filePath(QStringLiteral("collection-%1.anki2").arg(which)));
        if (!db.ok()) {
            ++ready;
            return;
        }
        ++opened;
        const qint64 crt = 1700000000 + which;
        db.data->update("col", { { "crt", crt } }, "id = 1");
        // Both start reading together, so that their looks at the cache interleave.
        ++ready;
        while (ready.load() < 2)
            std::this_thread::yield();
        for (int i = 0; i < 400; ++i) {
            const std::shared_ptr<const ColSnapshot> snapshot = ColSnapshot::current(*db.data);
            if (!snapshot || snapshot->row.value("crt").toLongLong() != crt)
                ++wrong;
        }
    };
    std::thread first(reader, 1);
    std::thread second(reader, 2);
    first.join();
    second.join();
    EXPECT_EQ(opened.load(), 2);
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace col_snapshot_test
