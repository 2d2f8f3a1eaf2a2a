#pragma once

// While it lives, the calling thread meets the files' permission bits as any user does, even
// when the tests run as root (which reads and writes everything): it drops the effective
// capabilities that override them, and puts them back when it goes. Without them a file of
// mode 000 cannot be read, nor a folder of mode 555 written. Capabilities belong to a thread:
// a thread started meanwhile takes them over, one that ran before is not held to the bits.
class UserFileRights final
{
public:
    UserFileRights();
    ~UserFileRights();
    UserFileRights(const UserFileRights &) = delete;
    UserFileRights &operator=(const UserFileRights &) = delete;

private:
    unsigned m_saved[2] = {0, 0};
    bool m_dropped = false;
};
