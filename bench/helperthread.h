#pragma once

// A thread that owns a benchmark's child processes (the simulated gimbals and the reference
// polls) and does nothing but what it is asked. Qt watches each child's output and its end on
// the thread that started it: started from the thread that is measured, five children would
// add some ten descriptors to every poll of its event loop, a cost the program on its own does
// not have. On a thread of their own they are started, asked and ended between the measured
// windows, and the thread sleeps through them.

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

class HelperThread
{
public:
    HelperThread()
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
    }
    ~HelperThread()
    {
        m_thread.quit();
        m_thread.wait();
    }
    HelperThread(const HelperThread &) = delete;
    HelperThread &operator=(const HelperThread &) = delete;

    // Runs `work` on the helper thread and returns once it has run.
    template <typename Work>
    void run(Work &&work)
    {
        QMetaObject::invokeMethod(&m_context, std::forward<Work>(work), Qt::BlockingQueuedConnection);
    }

private:
    QThread m_thread;
    QObject m_context;
};
