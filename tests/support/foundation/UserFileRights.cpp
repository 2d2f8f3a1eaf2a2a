/*
 * Drops the effective capabilities that let a thread bypass file permission checks, and puts them
 * back on destruction.
 */
#include "UserFileRights.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool capabilities(__user_cap_data_struct (&data)[2], bool set)
{
    // Pid 0 means the calling thread, so the object must be destroyed on the thread that made it.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

UserFileRights::UserFileRights()
{
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data, false) || (data[0].effective & kOverrides) == 0)
        return;
    m_saved[0] = data[0].effective;
    m_saved[1] = data[1].effective;
    // The permitted set keeps these bits, which is what lets the destructor raise them again.
    data[0].effective &= ~kOverrides;
    m_dropped = capabilities(data, true);
}

UserFileRights::~UserFileRights()
{
    if (!m_dropped)
        return;
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data, false))
        return;
    data[0].effective = m_saved[0];
    data[1].effective = m_saved[1];
    capabilities(data, true);
}
