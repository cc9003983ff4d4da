#include "ruv/misc/notify/PollServer.h"

PollServer& PollServer::thePollServer()
{
    static NoDestructor<PollServer> pollServ_;
    return *pollServ_;
}

PollServer& PollServer::theUifPollServer()
{
    static NoDestructor<PollServer> uifPollServ_;
    return *uifPollServ_;
}

void PollServer::triggerPollNotification()
{
    static NoDestructor<NotifyMsg> const message("poll", nullptr);
    if (hasClients())
        issueNotification(*message, NotifyMsgTypeDictionary::wildcardId);
}
