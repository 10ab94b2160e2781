#!/usr/bin/env python3
"""Runs a command once and prints its processor time (user + system, in microseconds, as the
kernel accounts it) and its peak memory (KB). Standard output and error of the command are
dropped. Usage: prozesszeit.py COMMAND [ARG ...]"""
import os
import shutil
import sys

programm = shutil.which(sys.argv[1]) or sys.argv[1]
# Spawned without copying this interpreter first, so that the child's figures are its own.
pid = os.posix_spawn(programm, sys.argv[1:], os.environ,
                     file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0),
                                   (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)])
_, status, usage = os.wait4(pid, 0)
print(round((usage.ru_utime + usage.ru_stime) * 1e6), usage.ru_maxrss)
