#!/usr/bin/env python3
"""Runs a command once and prints its processor time (user + system, in microseconds, as the
kernel accounts it) and its peak memory (KB). Standard output and error of the command are
dropped. Usage: prozesszeit.py COMMAND [ARG ...]"""
import os
import subprocess
import sys

proc = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
_, status, usage = os.wait4(proc.pid, 0)
proc.returncode = os.waitstatus_to_exitcode(status)
print(round((usage.ru_utime + usage.ru_stime) * 1e6), usage.ru_maxrss)
