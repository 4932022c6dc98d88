/*
 * Splits the load of grant rows between two threads joined by a queue: the calling thread fetches
 * and filters rows and copies those kept into batches, while a second thread takes the batches and
 * puts them in the list. Here only the second thread touches the list until it is joined. After
 * the last batch the caller closes the queue, joins the thread, and rethrows what the putting
 * threw.
 */
#include "store/load/row_pipeline.h"

#include "store/load/grant_rows.h"
#include "store/load/load.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wdx::store {

namespace {

// A row as read, owned, to cross to the list's thread; short names stay in
// the strings themselves.
struct OwnedRow {
    std::string user;
    std::string object;
    std::string grantor;
    std::string field;
    ObjectType userType = ObjectType::User;
    ObjectType objectType = ObjectType::Relation;
    char letter = ' ';
    int grantOption = 0;
};
using Batch = std::vector<OwnedRow>;
constexpr std::size_t BatchRows = 2048;

// The batches between the reading thread and the list's.
class BatchQueue {
public:
    void push(Batch batch) {
        {
            const std::lock_guard lock(m_mutex);
            m_batches.push_back(std::move(batch));
        }
        m_ready.notify_one();
    }
    void close() {
        {
            // The flag changes under the mutex, or pop could test it, miss the notification and
            // then wait for good.
            const std::lock_guard lock(m_mutex);
            m_closed = true;
        }
        m_ready.notify_one();
    }
    // Closes it with the batches not taken dropped: the reading failed.
    void abandon() {
        {
            const std::lock_guard lock(m_mutex);
            m_batches.clear();
            m_closed = true;
        }
        m_ready.notify_one();
    }
    // False once closed and empty.
    bool pop(Batch& batch) {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return m_closed || !m_batches.empty(); });
        // Empty after the wait means closed. Batches pushed before close are still handed out
        // first, so closing loses no rows.
        if (m_batches.empty())
            return false;
        batch = std::move(m_batches.front());
        m_batches.pop_front();
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Batch> m_batches;
    bool m_closed = false;
};

void putBatch(PrivList& list, const Batch& batch) {
    for (const OwnedRow& r : batch) {
        list.put({r.user, r.userType, r.object, r.objectType, r.letter, r.grantOption,
                  r.grantor.empty() ? NoGrantor : std::string_view(r.grantor), r.field});
    }
}

} // namespace

std::size_t readRowsInto(PrivList& list, db::Connection& connection, db::Transaction& transaction,
                         const std::function<bool(const GrantRow&)>& keep,
                         const std::function<void(std::size_t)>& progress) {
    BatchQueue queue;
    std::exception_ptr putFailure;
    std::thread putter([&] {
        try {
            Batch batch;
            while (queue.pop(batch))
                putBatch(list, batch);
        } catch (...) {
            putFailure = std::current_exception();
            // With the list's thread failing, the queue is still emptied, so that the batches do
            // not pile up while the reading runs to its end.
            Batch rest;
            while (queue.pop(rest)) {
            }
        }
    });
    // A failed read leaves the list's thread nothing more to do; it is
    // joined on every way out.
    const struct Join {
        BatchQueue& queue;
        std::thread& thread;
        ~Join() {
            if (thread.joinable()) {
                queue.abandon();
                thread.join();
            }
        }
    } join{queue, putter};

    std::size_t rows = 0;
    Batch batch;
    batch.reserve(BatchRows);
    readGrantRows(connection, transaction, [&](const GrantRow& row) {
        ++rows;
        if (!keep || keep(row)) {
            batch.push_back({std::string(row.user), std::string(row.object),
                             std::string(row.grantor), std::string(row.field), row.userType,
                             row.objectType, row.letter, row.grantOption});
            if (batch.size() == BatchRows) {
                queue.push(std::move(batch));
                // A moved-from vector has no promised content, so a new one takes its place.
                batch = {};
                batch.reserve(BatchRows);
            }
        }
        if (progress && rows % RowsPerProgress == 0)
            progress(rows);
    });
    // The last batch is usually short and may be empty, which puts nothing.
    queue.push(std::move(batch));
    queue.close();
    putter.join();
    // Read only after the join, which makes the other thread's write visible here without a lock.
    if (putFailure)
        std::rethrow_exception(putFailure);
    return rows;
}

} // namespace wdx::store
